#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <functional>
#include "AlertPanel.h"
#include "AlertView.h"
#include "Button.h"
#include "AppTestSupport.h"
#include "BillVC.h"
#include "DianLiangVC.h"
#include "DianLiangVM.h"
#include "Label.h"
#include "BaseTopView.h"
#include "BillSelectView.h"
#include "CallView.h"
#include "EnterpriseService.h"
#include "FaultVC.h"
#include "LoadingViewController.h"
#include "MYTabBarController.h"
#include "MainVC.h"
#include "NavigationController.h"
#include "Animation.h"
#include "ServiceVC.h"
#include "ProgressHUD.h"
#include "QXUserDefault.h"
#include "RootViewController.h"
#include "ScrollView.h"
#include "SelectPhotosView.h"
#include "SwipeGestureRecognizer.h"
#include "Toast.h"
#include "Touch.h"
#include "TouchGate.h"
#include "UserDefaults.h"
#include "ViewFrame.h"

// The enterprise pages as a customer reaches them: from the start page into the personal
// shell, through the menu's entry into the enterprise edition, then by tabs and buttons.
// What counts is what a finger can bring into the window and what the window then shows.
namespace {

QRectF inWindow(const QWidget* view) { return QRectF(pf::convertPoint(QPointF(0, 0), view, nullptr), pf::size(view)); }

// The share of the window's pixels inside `area` that `match` accepts.
double shareOf(const QRectF& area, const std::function<bool(QRgb)>& match) {
    const QImage shot = ui::window()->grab().toImage();
    const double scale = shot.width() / double(ui::window()->width());
    const QRect r = QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect() & shot.rect();
    int hits = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (match(shot.pixel(x, y))) ++hits;
    return r.isEmpty() ? 0 : hits / double(r.width() * r.height());
}

bool dark(QRgb p) { return qGray(p) < 110; } // text in #333333
bool green(QRgb p) { return qAbs(qRed(p) - 0x4b) < 12 && qAbs(qGreen(p) - 0x98) < 12 && qAbs(qBlue(p) - 0x77) < 12; }

} // namespace

class EnterpriseRoadTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        pf::UserDefaults::standard().setBool(true, "firstLaunch"); // past the guide pages
        QXUserDefault::sharedQXUserDefault().resetForTesting();
    }

    // Start page, login with the demo account, personal shell, the menu's enterprise entry;
    // the home page shows the first customer's figures.
    MYTabBarController* openEnterprise() {
        LoadingViewController* start = launch({});
        EXPECT_TRUE(waitForContent(start));
        advance(3.5);
        advance(0.5); // the push to the login page
        EXPECT_TRUE(ui::type("tf_useraccount", "13800138000"));
        EXPECT_TRUE(ui::type("tf_userpwd", "demo1234"));
        EXPECT_TRUE(ui::tap("btn_logon"));
        waitUntil([] { return qobject_cast<RootViewController*>(root()) != nullptr; });
        advance(0.5);
        auto* shell = qobject_cast<RootViewController*>(root());
        if (!shell) {
            ADD_FAILURE() << "the start page did not lead to the personal shell: " << asked.join(",").toStdString() << " "
                          << (root() ? root()->metaObject()->className() : "none");
            return nullptr;
        }
        shell->ShowOrHideLeftMenus();
        EXPECT_TRUE(ui::tap("pushToEnterprise"));
        auto* tabs = qobject_cast<MYTabBarController*>(shell->presentedViewController());
        EXPECT_NE(tabs, nullptr);
        auto* home = tabs ? topPage<MainVC>(tabs) : nullptr;
        EXPECT_TRUE(home && waitUntil([home] { return home->realtimeModel().has_value(); }))
            << "the home page shows the first customer's figures";
        return tabs;
    }

    // The consumption page, pushed from the enterprise home page's button (swiped into view).
    DianLiangVC* openConsumption() {
        MYTabBarController* tabs = openEnterprise();
        auto* home = tabs ? topPage<MainVC>(tabs) : nullptr;
        if (!home) return nullptr;
        QWidget* button = ui::find("consumptionBtn", home->view());
        EXPECT_TRUE(swipeUntilShown(ui::find("mainScroll", home->view()), button, pageArea(home)));
        EXPECT_TRUE(ui::tap(button));
        return topPage<DianLiangVC>(tabs);
    }

    // The fault form, pushed from the service tab, once its city list came.
    FaultVC* openFaultForm() {
        MYTabBarController* tabs = openEnterprise();
        if (!tabs || !ui::tap("myTabBarButton2") || !ui::tap("faultBtn")) return nullptr;
        auto* form = topPage<FaultVC>(tabs);
        EXPECT_TRUE(waitUntil([] { return !pf::ProgressHUD::isVisible(); })); // the city list
        return form;
    }
    // Swipes the form to its photo strip's add button and taps it: the picture-source sheet.
    void openPhotoSheet(FaultVC* form) {
        QWidget* add = form->photoView()->addButton();
        ASSERT_TRUE(swipeUntilShown(ui::find("faultForm", form->view()), add, pageArea(form)));
        ASSERT_TRUE(ui::tap(add));
        ASSERT_EQ(ui::alerts(), QStringList{"||打开照相机,从手机相册获取,取消"});
    }

    template <class Page> static Page* topPage(MYTabBarController* tabs) {
        auto* nav = qobject_cast<pf::NavigationController*>(tabs->selectedViewController());
        return nav ? qobject_cast<Page*>(nav->topViewController()) : nullptr;
    }

    // The part of the window a page shows: its view, within the window (below the bar, above
    // the tab bar where there is one).
    static QRectF pageArea(pf::ViewController* page) {
        return inWindow(page->view()) & QRectF(QPointF(0, 0), pf::size(ui::window()));
    }

    // Swipes up on `scroll` (as a finger does, in the middle of it) until `target` lies whole
    // within `area`; false when twenty swipes do not bring it there.
    static bool swipeUntilShown(QWidget* scroll, QWidget* target, const QRectF& area) {
        for (int i = 0; i < 20; ++i) {
            if (area.contains(inWindow(target))) return true;
            if (!ui::swipe(scroll, pf::SwipeGestureRecognizer::Up)) return false;
        }
        return area.contains(inWindow(target));
    }

    // Two taps of one finger at `spot` of the window with the animations a customer sees, the
    // second before anything settled; true when the window refused the second. The clock then
    // runs on until everything has ended.
    bool doubleTapWhileItMoves(const QPointF& spot) {
        pf::Animation::setEnabled(true);
        const bool first = pf::Touch::tapAt(ui::window(), spot);
        const bool refused = pf::TouchGate::isClosed(ui::window());
        pf::Touch::tapAt(ui::window(), spot);
        advance(1);
        pf::Animation::setEnabled(false);
        return first && refused;
    }
    static QPointF centreOf(QWidget* view) { return inWindow(view).center(); }

    // Chooses a past year (12 months) on the bill page, then brings its last row, January,
    // into view by swiping.
    void reachLastBillRow(BillVC* page) {
        ASSERT_NE(page, nullptr);
        // The overlay takes every touch until both the bills and the payments have come.
        ASSERT_TRUE(waitUntil([page] { return !page->billDataSource().isEmpty() && !pf::ProgressHUD::isVisible(); }));
        ASSERT_TRUE(ui::tap(ui::find("yearLabelBtn", page->view())));
        ASSERT_TRUE(ui::tap(ui::find("yearSelectRow1", page->yearSelectView())));
        advance(0.2);
        ASSERT_TRUE(waitUntil([page] { return page->billDataSource().size() == 12 && !pf::ProgressHUD::isVisible(); }));
        QWidget* last = ui::find("billRow12", page->view());
        ASSERT_NE(last, nullptr);
        const QRectF area = pageArea(page);
        EXPECT_FALSE(area.contains(inWindow(last))) << "a year of twelve bills does not fit at once";
        ASSERT_TRUE(swipeUntilShown(ui::find("billPage", page->view()), last, area));
        EXPECT_EQ(pf::Touch::whyUntouchable(last), "");
        EXPECT_GT(shareOf(inWindow(last), dark), 0.01) << "the row's texts are drawn where it stands";
    }
};

TEST_F(EnterpriseRoadTest, EveryBillRowOfAYearIsReachedInTheTabAndPushedFromHome) {
    MYTabBarController* tabs = openEnterprise();
    ASSERT_NE(tabs, nullptr);

    ASSERT_TRUE(ui::tap("myTabBarButton3"));
    {
        SCOPED_TRACE("in the tab");
        reachLastBillRow(topPage<BillVC>(tabs));
    }

    ASSERT_TRUE(ui::tap("myTabBarButton0"));
    auto* home = topPage<MainVC>(tabs);
    ASSERT_NE(home, nullptr);
    QWidget* billBtn = ui::find("billBtn", home->view());
    ASSERT_TRUE(swipeUntilShown(ui::find("mainScroll", home->view()), billBtn, pageArea(home)));
    ASSERT_TRUE(ui::tap(billBtn));
    {
        SCOPED_TRACE("pushed from home");
        reachLastBillRow(topPage<BillVC>(tabs));
    }
}

TEST_F(EnterpriseRoadTest, TheFaultFormsSubmitButtonIsReachedBySwipingWithThreePhotos) {
    FaultVC* form = openFaultForm();
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(openPhotoSheet(form));
        ASSERT_TRUE(ui::pressAlert(0));
    }
    ASSERT_EQ(form->photoView()->photosArray().size(), 3);

    QWidget* submit = ui::find("submitBtn", form->view());
    const QRectF area = pageArea(form);
    EXPECT_FALSE(area.contains(inWindow(submit)));
    ASSERT_TRUE(swipeUntilShown(ui::find("faultForm", form->view()), submit, area));
    EXPECT_GT(shareOf(inWindow(submit), green), 0.5) << "the green button is drawn there";
    pf::Toast::reset();
    ASSERT_TRUE(ui::tap(submit));
    EXPECT_EQ(pf::Toast::current(), "请选择城市!");
}

// The picture-source sheet holds no title and no message: it starts with "打开照相机", no
// empty band above it, and is as high as its three buttons.
TEST_F(EnterpriseRoadTest, ThePhotoSheetWithoutATitleStartsWithItsFirstButton) {
    FaultVC* form = openFaultForm();
    ASSERT_NE(form, nullptr);
    ASSERT_NO_FATAL_FAILURE(openPhotoSheet(form));
    pf::AlertPanel* panel = pf::AlertPanel::panelFor(pf::AlertView::topmost());
    ASSERT_NE(panel, nullptr);
    auto* first = panel->findChild<pf::Button*>("_pf_alertButton0");
    auto* last = panel->findChild<pf::Button*>("_pf_alertButton2");
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->title(), "打开照相机");
    const QRectF sheet = inWindow(first->parentWidget());
    EXPECT_LE(inWindow(first).top() - sheet.top(), 1.0) << "no band above the first button";
    EXPECT_NEAR(inWindow(last).bottom(), sheet.bottom(), 0.5);
    EXPECT_NEAR(sheet.height(), 3 * 44, 0.5);
    ASSERT_TRUE(ui::pressAlert(2)); // 取消
    EXPECT_TRUE(ui::alerts().isEmpty());
}

// The consumption page's type tables of twelve rows each: the month table's last row is
// brought into view by swiping its page.
TEST_F(EnterpriseRoadTest, TheConsumptionTablesLastRowIsReachedBySwiping) {
    QJsonArray rows;
    for (int i = 1; i <= 12; ++i)
        rows.append(QJsonObject{{"elec_type", "大工业用电"}, {"p_date", QString("2026-%1-01 00:00:00").arg(i, 2, 10, QChar('0'))},
                                {"power_max", "120.5"}, {"power_avg", "80.25"}, {"power_min", "10"}});
    service->script("POST", QString(sd::kEnterprisePath) + "/elec_pq/getTypePQ.do",
                    sd::enterpriseReply(*service, sd::enterpriseOk(QJsonObject{{"m", rows}})));
    DianLiangVC* page = openConsumption();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([] { return !pf::ProgressHUD::isVisible(); })); // the bars
    ASSERT_TRUE(ui::tap(ui::find("segment1", page->view())));
    advance(0.5);
    ASSERT_TRUE(waitUntil([] { return !pf::ProgressHUD::isVisible(); })); // the type rows
    ASSERT_TRUE(waitUntil([page] { return ui::find("sixMonthRow11", page->view()) != nullptr; }));
    QWidget* last = ui::find("sixMonthRow11", page->view());
    const QRectF area = pageArea(page);
    EXPECT_FALSE(area.contains(inWindow(last)));
    ASSERT_TRUE(swipeUntilShown(ui::find("tablesPage", page->view()), last, area));
    EXPECT_GT(shareOf(inWindow(last), dark), 0.01);
}

namespace {
int runningTransfers(const QObject* owner) {
    int running = 0;
    for (const QNetworkReply* r : owner->findChildren<QNetworkReply*>()) running += r->isRunning() ? 1 : 0;
    return running;
}
QStringList monthFigures(const DianLiangVC* page) {
    QStringList out;
    for (const DLTypeModel& row : page->sixRows()) out << row.power_max;
    return out;
}
} // namespace

// The consumption page keeps its overlay until every one of its requests has ended, so its
// customer bar waits for the details still held back; the customer chosen afterwards gets its
// own rows, whatever order the replies then take.
TEST_F(EnterpriseRoadTest, TheConsumptionPageShowsOnlyTheChosenCustomersRows) {
    DianLiangVC* page = openConsumption();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([page] { return runningTransfers(page) == 0 && !page->sixRows().isEmpty(); }));
    runUntilIdle();
    ASSERT_FALSE(pf::ProgressHUD::isVisible());
    const QStringList firstCustomers = monthFigures(page);

    const QString details = QString(sd::kEnterprisePath) + DianLiangVM::kDetailsPath;
    service->hold("POST", details);
    ASSERT_TRUE(ui::tap(ui::find("segment1", page->view())));
    advance(0.5);
    ASSERT_TRUE(waitUntil([this] { return service->held() == 2; }));
    service->release(0); // one table's rows; the other's still out
    ASSERT_TRUE(waitUntil([page] { return runningTransfers(page) == 1; }));
    runUntilIdle();
    EXPECT_TRUE(pf::ProgressHUD::isVisible()) << "the overlay waits for the other table's rows";
    EXPECT_NE(pf::Touch::whyUntouchable(ui::find("topBtn", page->view())), "") << "the customer bar waits too";
    service->releaseAll();
    ASSERT_TRUE(waitUntil([page] { return runningTransfers(page) == 0; }));
    runUntilIdle();
    EXPECT_FALSE(pf::ProgressHUD::isVisible());

    // The second customer, its two replies let go in the opposite order of their arrival.
    ASSERT_TRUE(ui::tap(ui::find("topBtn", page->view())));
    advance(0.5);
    ASSERT_TRUE(ui::tap(ui::find("consSelectRow1", page->topView()->selectView())));
    advance(0.5);
    EXPECT_EQ(page->topView()->titleLabel()->text(), "杭州明湖纺织有限公司(3300100002)");
    EXPECT_TRUE(page->sixRows().isEmpty()) << "the first customer's rows go at once";
    ASSERT_TRUE(waitUntil([this] { return service->held() == 2; }));
    EXPECT_TRUE(pf::ProgressHUD::isVisible());
    service->release(1);
    service->release(0);
    ASSERT_TRUE(waitUntil([page] { return runningTransfers(page) == 0 && !page->sixRows().isEmpty(); }));
    runUntilIdle();
    EXPECT_FALSE(pf::ProgressHUD::isVisible());
    const auto requests = service->requestsTo(details);
    for (int i = int(requests.size()) - 2; i < requests.size(); ++i) {
        const auto sent = sd::readEnterpriseEnvelope(requests.at(i));
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->data.toObject().value("cons_no"), "3300100002");
    }
    EXPECT_NE(monthFigures(page), firstCustomers) << "the second customer's own figures";
}

// The enterprise edition's overlays appear and go as an alert does: the second tap of the
// double tap that opens one is refused, and so is the second tap of a double tap on its
// cover, where a button of the page lies beneath. The manager card's
// cover lies over 停电信息 (to the left of the card); a bill selector's cover over the year
// chooser (to the left of the panel).
TEST_F(EnterpriseRoadTest, ADoubleTapOnAnOverlaysCoverClosesItAndReachesNothingBeneath) {
    MYTabBarController* tabs = openEnterprise();
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(ui::tap("myTabBarButton2"));
    auto* services = topPage<ServiceVC>(tabs);
    ASSERT_NE(services, nullptr);
    EXPECT_TRUE(doubleTapWhileItMoves(centreOf(ui::find("call", services->view())))) << "the card appears ungated";
    QPointer<CallView> card = ui::window()->findChild<CallView*>();
    ASSERT_TRUE(card);
    QWidget* powerCuts = ui::find("powerCutBtn", services->view());
    ASSERT_NE(powerCuts, nullptr);
    const QRectF button = inWindow(powerCuts);
    const QPointF beside(button.left() + 10, button.center().y());
    ASSERT_FALSE(inWindow(card).contains(beside));
    ASSERT_EQ(ui::window()->childAt(beside.toPoint()), card->cover());
    const int requests = int(requestPaths().size());
    EXPECT_TRUE(doubleTapWhileItMoves(beside));
    ASSERT_TRUE(awaitApplication());
    EXPECT_TRUE(card.isNull()) << "the card and its cover go";
    EXPECT_EQ(topPage<ServiceVC>(tabs), services) << "停电信息 opened beneath";
    EXPECT_EQ(requestPaths().mid(requests), QStringList());

    ASSERT_TRUE(ui::tap("myTabBarButton3"));
    auto* bills = topPage<BillVC>(tabs);
    ASSERT_NE(bills, nullptr);
    ASSERT_TRUE(waitUntil([bills] { return !bills->billDataSource().isEmpty() && !pf::ProgressHUD::isVisible(); }));
    const QPointF year = centreOf(ui::find("yearLabelBtn", bills->view()));
    for (BillSelectView* panel : {bills->yearSelectView(), bills->monthSelectView()}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        QWidget* chooser = ui::find(panel == bills->yearSelectView() ? "yearLabelBtn" : "monthLabelBtn", bills->view());
        EXPECT_TRUE(doubleTapWhileItMoves(centreOf(chooser))) << "the panel appears ungated";
        ASSERT_TRUE(panel->isOpen());
        ASSERT_EQ(ui::window()->childAt(year.toPoint()), panel->cover());
        EXPECT_TRUE(doubleTapWhileItMoves(year));
        ASSERT_TRUE(awaitApplication());
        EXPECT_FALSE(bills->yearSelectView()->isOpen());
        EXPECT_FALSE(bills->monthSelectView()->isOpen());
        EXPECT_FALSE(pf::isShown(panel->cover()));
    }
}
