#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>
#include "OnImageButtonTouchUpInsideDelegate.h"
#include "QXChoseConsDelegate.h"
#include "QXChoseConsView.h"
#include "QXRequestDelegate.h"
#include "QXUserConsRela.h"
#include "ViewController.h"

namespace pf {
class Button;
class ImageView;
class Label;
class Timer;
class View;
} // namespace pf
class QXAnimationBrzierPathView;
class QXArcViewnew;
class QXChangeColorBrzierPathView;
class QXConsReadHisDAO;
class QXQxUserDAO;

// The shell's first tab, the home page: the chosen customer number in a framed panel
// (a tap opens the customer chooser), the fee gauge and the month-use gauge over the
// skinned background with the time of the data beneath, and the five-item menu wheel.
//
// Every appearance fetches the bound numbers, then the chosen number's readings, and
// draws the gauges from the cached rows (QXHomeFigures). The fee gauge's refresh asks
// the readings again, or for mode "01" the real-time fee: a start, then a result asked
// every 2.5 s while it is not ready, at most 24 times, and never after the page left.
// One request runs at a time; `requesttype` tells what the reply answers.
class FirstViewController : public pf::ViewController,
                            public QXRequestDelegate,
                            public OnImageButtonTouchUpInsideDelegate,
                            public QXChoseConsDelegate {
    Q_OBJECT
public:
    static constexpr int kHistoryButtonTag = 3098;
    static constexpr int kBackgroundTag = 90901;
    static constexpr int kPanelTag = 97081;
    static constexpr int kArrowTag = 9708101;
    static constexpr int kOverlayTag = 100000;
    static constexpr int kRealtimeOverlayTag = 100009;
    static constexpr int kRefreshTag = 376;
    static constexpr const char* kBackgroundImage = "first_topback.png";
    static constexpr const char* kHistoryIcon = "first_lishiyongdian.png";
    static constexpr double kPollSeconds = 2.5;
    static constexpr int kMaxResultRequests = 24; // about a minute of asking
    static constexpr double kHubSeconds = 0.4;

    enum RequestType { Readings = 0, Bindings = 1, RealtimeStart = 98, RealtimeResult = 99, Logout = 1000 };

    explicit FirstViewController(QObject* parent = nullptr);
    ~FirstViewController() override;

    // The wheel's items and the hub identifier each opens.
    struct MenuItem {
        const char* viewid;
        const char* image; // after the skin name
        const char* title;
        int tag;
        const char* identifier;
    };
    static const QList<MenuItem>& menuItems();

    void ShowOrHideLeftMenu();
    void jumpToHisotryElectricUse();
    void chosecons();

    // QXRequestDelegate
    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    // OnImageButtonTouchUpInsideDelegate
    void onImageTouchUpInside(long long tag) override;
    // QXChoseConsDelegate
    void LastChoseCons(qint64 index) override;

    // State, for the tests.
    std::optional<QXUserConsRela> currCons() const { return currCons_; }
    const std::optional<QList<QXUserConsRela>>& consArr() const { return consArr_; }
    int requesttype() const { return requesttype_; }
    int resultRequests() const { return resultRequests_; }
    bool isPolling() const;
    QXAnimationBrzierPathView* feeGauge() const { return view2_; }
    QXChangeColorBrzierPathView* monthGauge() const { return view1_; }
    QXArcViewnew* wheel() const { return turnButtons_; }
    QXChoseConsView* chooser() const { return choseConsPanel_; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void initParams();
    void initView();
    void initGauges();
    void initPanel();
    void initDefaultValue();
    void applySkin();
    void ChangePanelViewSize();
    void showLabels(const QString& consNo, const QString& consName);
    void choose(const QXUserConsRela& cons);
    void record(const QXUserConsRela& cons);
    // A full customer number and its name are chosen in the session.
    static bool hasChosenCons();
    QXUserConsRela chosenOrFirst();
    void alertNoCollection(const QXUserConsRela& cons);
    void requestBinDingConss();
    void loadConses();
    void RequestCurrentCons();
    void ReLoadConsData();
    void RefreshRequestData();
    void RequestCATVPowerFeeState();
    void RequestCATVPowerFee(const QString& queryId);
    void RequestCATVPowerFeeV1(const QString& queryId, double delaySeconds);
    void realtimeStarted(const QStringList& fields);
    void realtimeResult(const QStringList& fields);
    void realtimeFailed();
    void stopPolling();
    void logout();
    void BeginRequestV1();
    void ViewDidFinishLoad();
    void ViewDidFinishLoadV1();
    void FailAlertView(const QString& message);
    QWidget* coverHost();

    std::optional<QList<QXUserConsRela>> consArr_;
    std::optional<QXUserConsRela> currCons_;
    int requesttype_ = Readings;
    QXConsReadHisDAO* readDao_ = nullptr;
    QXQxUserDAO* userDao_ = nullptr;
    QPointer<QXChoseConsView> choseConsPanel_; // lives in the tab container once shown
    QXArcViewnew* turnButtons_ = nullptr;
    QXChangeColorBrzierPathView* view1_ = nullptr;
    QXAnimationBrzierPathView* view2_ = nullptr;
    pf::ImageView* background_ = nullptr;
    pf::Button* history_ = nullptr;
    pf::View* panel_ = nullptr;
    pf::Label* lb_consno_ = nullptr;
    pf::Label* lb_consname_ = nullptr;
    pf::Button* arrow_ = nullptr;
    pf::Label* lb_dataupdatesegment_ = nullptr;
    pf::Timer* pollTimer_ = nullptr;
    QString pendingQueryId_;
    int resultRequests_ = 0;
    bool shown_ = false;
    bool askedAgainAfterEmpty_ = false;
};
