#pragma once
#include "DelegatePtr.h"
#include "QXNavToPageDelegate.h"
#include <QList>
#include <functional>
#include <memory>
#include "QXRequestDelegate.h"
#include "QXUserConsRela.h"
#include "TableView.h"
#include "ViewController.h"

class QXAccountHeader;
class QXBindingConsTableViewCell;
class QXNetRequest;
class QXQxUserDAO;
namespace pf {
class AlertView;
class Button;
class GestureRecognizer;
class Label;
class View;
} // namespace pf

// The customer numbers bound to the signed-in account: one row per number with its
// city, customer name, supply organisation and state of online purchase. A long press
// on a row unbinds the number (after a confirmation), the add button leads to the
// binding page (refused from five numbers on), and the apply button of a row checks
// with the service whether the customer may apply for online purchase and then opens
// the application form.
//
// Made anew by the navigation hub for every visit ("id_QXConsBindingViewController");
// it asks the service for the list each time it appears.
class QXConsBindingViewController : public pf::ViewController,
                                    public QXRequestDelegate,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXConsBindingViewController";
    static constexpr const char* kCellIdentifier = "SimpleTableIdentifier";
    static constexpr double kLongPressSeconds = 1.4;
    static constexpr int kMaxBound = 5;
    // An unbind the service did not answer readably.
    static constexpr const char* kUnbindFailure = "系统错误！";
    // What the page waits for.
    enum RequestTypeId { Unbind = 0, List = 1, NetBuyCheck = 19 };

    // The online-purchase application form belongs to the service-application pages,
    // which install how it is made; without it the check is made and no form is shown.
    using ApplyFormMaker = std::function<pf::ViewController*(const QXUserConsRela&, QXNavToPageDelegate*)>;
    static void setApplyFormMaker(ApplyFormMaker maker);

    explicit QXConsBindingViewController(QObject* parent = nullptr);
    ~QXConsBindingViewController() override;

    // Handed on to the application form only; never called here.
    QXNavToPageDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(QXNavToPageDelegate* delegate) { delegate_ = delegate; }

    const QList<QXUserConsRela>& listData() const { return listData_; }
    qint64 delIdx() const { return delIdx_; }
    qint64 currentChoseTableViewCellid() const { return currentChoseTableViewCellid_; }
    int requestTypeid() const { return requestTypeid_; }
    pf::TableView* tbView() const { return tbView_; }

    // Actions.
    void jumptoBindingCons();
    void backToMain();
    void handleLongPress(pf::GestureRecognizer* recognizer);
    void alertView(pf::AlertView* alert, int buttonIndex);
    void ApplyNetBuyEle(pf::Button* sender);
    void beforeNetApplyCharge(pf::Button* sender);
    void jumptoApplyNetBuyView();
    void requestbangdingConsg();
    static void FailAlertView(const QString& message);

    // Request listener (the data-access object and the page's own request).
    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    void ViewDidFinishLoad();

    // Table.
    int numberOfRowsInSection(pf::TableView* table, int section) override;
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void buildViews();
    void initDefaultValues();
    void initParams();
    void initView();
    void loadRecords();
    void unbindReply(const QString& word);
    void showStoredRows();
    void netBuyCheckReply(const QByteArray& data);
    void sessionExpired();

    pf::DelegatePtr<QXNavToPageDelegate> delegate_;
    QList<QXUserConsRela> listData_;
    // One cell per record, only to measure the rows.
    std::vector<std::unique_ptr<QXBindingConsTableViewCell>> cellArray_;
    QXQxUserDAO* dao_ = nullptr;
    QXNetRequest* request_ = nullptr;
    qint64 delIdx_ = -1;
    qint64 currentChoseTableViewCellid_ = -1;
    int requestTypeid_ = List;

    std::unique_ptr<QXAccountHeader> header_;
    pf::View* view_middlepanel_ = nullptr;
    pf::Button* btn_addcons_ = nullptr;
    pf::TableView* tbView_ = nullptr;
};
