#pragma once
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>
#include "OnUserImageButtonTouchUpInsideDelegate.h"
#include "QXChoseConsDelegate.h"
#include "QXUserConsRela.h"
#include "ShareSheet.h"
#include "ViewController.h"

class QXConsElectricDAO;
class QXConsHisView;
class QXConsReadHisDAONew;
class QXChoseConsView;
class QXQxUserDAO;
class QXRequestListener;
namespace pf {
class ActivityIndicator;
class Button;
class ImageView;
class Label;
class View;
} // namespace pf

// The consumption-history page: under the header and the customer bar, the history
// panel of one bound customer number. Every showing has the history cache refresh the
// customer's months; the bar switches to another bound number; the panel starts a
// real-time balance query; the share button shares a screenshot with the customer
// number masked, once the album has kept it (else the share failed). Kept by the
// navigation hub ("id_HistoryUseEleViewController").
// Each data-access object answers through a listener of its own, so a reply is read as the
// answer of the request that asked it; a history answer about a customer no longer shown
// changes nothing on the page. One showing asks for the history once. Another account
// finds the page empty ("-") until its own bound numbers are read.
class HistoryUseEleViewController : public pf::ViewController,
                                    public OnUserImageButtonTouchUpInsideDelegate,
                                    public QXChoseConsDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_HistoryUseEleViewController";
    enum RequestType { History = 0, Bindings = 1, RealTimeBalance = 99 };

    explicit HistoryUseEleViewController(QObject* parent = nullptr);
    ~HistoryUseEleViewController() override;

    // The customer label's text for a customer: "[number]name", "-" without one; masked for
    // a screenshot: "[first three****last three]name" for a ten-character number, else ten dashes.
    static QString consText(const std::optional<QXUserConsRela>& cons);
    static QString maskedConsText(const std::optional<QXUserConsRela>& cons);

    int requesttype() const { return requesttype_; }
    const std::optional<QList<QXUserConsRela>>& consArr() const { return consArr_; }
    const std::optional<QXUserConsRela>& currCons() const { return currCons_; }
    QXConsHisView* vHis() const { return vHis_; }

    // Actions.
    void BackToPre();
    void ChoseShowCons();
    void sharemyhistoryelectric();

    void onImageTouchUpInside(int tag) override;
    void LastChoseCons(qint64 index) override;
    // A picker that lists the bound numbers.
    int numberOfRowsInComponent() const;
    QString titleForRow(int row) const;
    void didSelectRow(int row);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void buildViews();
    void makeDataAccess();
    QXRequestListener* listener(QObject* owner, std::function<void(const QByteArray&)> answered,
                                std::function<void(const QString&)> failed);
    void forgetAccount();
    void BeginRequest();
    void historyAnswered(const QByteArray& data);
    void bindingsAnswered(const QByteArray& data);
    void balanceAnswered(const QByteArray& data);
    void historyFailed(const QString& error);
    void FailedRequest(const QString& error);
    bool setAsideAnotherCustomers();
    void initParams();
    void initView();
    void selectCurrentCons();
    void refreshData();
    void loadConses();
    void RequestCurrentCons();
    void requestBindings();
    void ReLoadConsData();
    void ViewDidFinishLoad();
    void logOut();
    void FailAlertView(const QString& message);
    void showLoadingView(bool show);
    void choose(const QXUserConsRela& cons);
    void shareState(pf::ShareSheet::State state, pf::ShareSheet::Platform platform, int code, const QString& description);
    void shareFailed(const QString& reason);

    QXConsReadHisDAONew* readDao_ = nullptr;
    QXConsElectricDAO* dao_ = nullptr;
    QXQxUserDAO* userDao_ = nullptr;
    QXConsHisView* vHis_ = nullptr;
    QXChoseConsView* choseConsPanle_ = nullptr;
    std::optional<QList<QXUserConsRela>> consArr_;
    std::optional<QXUserConsRela> currCons_;
    int requesttype_ = History;
    bool bindingsAsked_ = false; // a binding request is out
    QPointer<pf::ActivityIndicator> activityIndicator_;
    pf::ActivityIndicator* loadingView_ = nullptr;

    pf::View* view_header_ = nullptr;
    pf::Button* btn_headerleft_ = nullptr;
    pf::Label* lb_headertitle_ = nullptr;
    pf::ImageView* img_headerback_ = nullptr;
    pf::Button* btn_share_ = nullptr;
    pf::View* view_conschose_ = nullptr;
    pf::Label* lb_chosedcons_ = nullptr;
    pf::Button* btn_changeChosecons_ = nullptr;
    pf::View* view_backpanel_ = nullptr;
    pf::View* panelView_ = nullptr;
};
