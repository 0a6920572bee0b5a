/*
 * Declares the bills screen, which acts as request delegate for its data-access objects, as
 * delegate of the customer chooser, and as data source and delegate of its own table. The loaded
 * numbers, the current number, both lists and the request type are held in private fields, with
 * read-only accessors for each. The reply, chooser and table methods are public overrides, while
 * loading and requesting stay private.
 */
#pragma once
#include <QList>
#include <QPointer>
#include <memory>
#include <optional>
#include "QXChoseConsDelegate.h"
#include "QXConsBillDetail.h"
#include "QXRequestDelegate.h"
#include "QXUserConsRela.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

class QXAccountHeader;
class QXChoseConsView;
class QXConsBillDAO;
class QXQxUserDAO;
namespace pf {
class ActivityIndicator;
class ImageView;
class Label;
class TableView;
class View;
} // namespace pf

// The bills screen: the payment and top-up records and the unpaid bills of the chosen
// customer number, newest first, in two sections. Every appearance refreshes the bound
// numbers and then asks for the bills; the bar over the table opens the chooser. Kept
// by the navigation hub ("id_QXConsBillViewController").
class QXConsBillViewController : public pf::ViewController,
                                 public QXRequestDelegate,
                                 public QXChoseConsDelegate,
                                 public pf::TableViewDataSource,
                                 public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXConsBillViewController";
    // The tag every table callback checks before it answers.
    static constexpr int kTableTag = 91;
    // Where the table begins; the customer bar fills the space between the header and this line.
    static constexpr double kTableY = 124;
    // The values held in requestTypeid_; SuccessRequest handles only Bindings and Bills.
    enum RequestTypeId : qint64 { Bindings = 1, Bills = 2, Logout = 1000 };

    explicit QXConsBillViewController(QObject* parent = nullptr);
    ~QXConsBillViewController() override;

    qint64 requestTypeid() const { return requestTypeid_; }
    const std::optional<QList<QXUserConsRela>>& consArr() const { return consArr_; }
    const std::optional<QXUserConsRela>& currCons() const { return currCons_; }
    const QList<QXConsBillDetail>& payArray() const { return payArray_; }
    const QList<QXConsBillDetail>& billArray() const { return billArray_; }
    pf::TableView* mytable() const { return mytable_; }

    void backToPre();
    void changeChoseCons();

    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    void ViewDidFinishLoad();
    void LastChoseCons(qint64 index) override;

    int numberOfSectionsInTableView(pf::TableView* table) override;
    int numberOfRowsInSection(pf::TableView* table, int section) override;
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    QString titleForHeaderInSection(pf::TableView* table, int section) override;
    double heightForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForHeaderInSection(pf::TableView* table, int section) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void buildViews();
    void loadConses();
    void showLoad();
    void RequestBindingCons();
    void RequestConsBill();
    void billsReply(const QByteArray& data);
    void logout();
    const QList<QXConsBillDetail>* section(pf::TableView* table, int section) const;

    QXQxUserDAO* userDao_ = nullptr;
    // Carries the screen as listener only; every request goes through userDao_.
    QXConsBillDAO* dao_ = nullptr;
    // Placed in the screen's view and hidden until the chooser opens.
    QXChoseConsView* ChoseConsPanel_ = nullptr;
    // Empty before the first load and after logout; an empty list when no stored set exists.
    std::optional<QList<QXUserConsRela>> consArr_;
    // The number whose bills are asked for; empty while none is chosen.
    std::optional<QXUserConsRela> currCons_;
    // payArray_ feeds section 0 and billArray_ section 1, both filled by QXBillOrder::split.
    QList<QXConsBillDetail> payArray_, billArray_;
    qint64 requestTypeid_ = Bindings;
    std::unique_ptr<QXAccountHeader> header_;
    pf::TableView* mytable_ = nullptr;
    // QPointer turns null when the spinner is destroyed elsewhere.
    QPointer<pf::ActivityIndicator> activityIndicator_;
    pf::View* view_backview_ = nullptr;
    pf::Label* lb_consno_ = nullptr;
    pf::Label* lb_consname_ = nullptr;
    pf::ImageView* img_choseimage_ = nullptr;
};
