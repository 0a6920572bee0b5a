/*
 * Tests the page listing the customer numbers bound to the signed-in account, against the account
 * service double. It covers the list fetched on appearing and its row layout, and the
 * online-purchase state derived from prepay mode and application state. It also covers the limit
 * of five numbers, long-press unbinding with its confirmation and reply words, session expiry, and
 * failed list fetches. The apply button's check request opens a form through a maker the tests
 * install. The fixture binds three demo numbers at the service before each test and clears the
 * class-wide form maker afterwards, so one test's maker cannot reach the next.
 */
#include <QPointer>
#include "AlertView.h"
#include "AppDelegate.h"
#include "Button.h"
#include "CustomerNumberTestSupport.h"
#include "ImageView.h"
#include "Label.h"
#include "LoginViewController.h"
#include "QXBindingConsTableViewCell.h"
#include "QXConsBindingViewController.h"
#include "QXNewBindingConsViewController.h"
#include "QXWaitingOverlay.h"
#include "TableView.h"
#include "TextField.h"
#include "Touch.h"
#include "UserDefaults.h"
#include "View.h"
#include "ViewFrame.h"

using sd::AccountService;

namespace {

class ConsBindingPageTest : public CustomerNumberPageTest {
protected:
    void SetUp() override {
        CustomerNumberPageTest::SetUp();
        bindAtService({AccountService::kPostpaidConsNo, AccountService::kCardMeterConsNo, AccountService::kFreeConsNo});
    }
    void TearDown() override {
        QXConsBindingViewController::setApplyFormMaker({});
        CustomerNumberPageTest::TearDown();
    }
    // Opens the list and waits for the list request it sends on appearing.
    QXConsBindingViewController* openList() {
        // The page sends its list request on appearing.
        auto* page = open<QXConsBindingViewController>(QXConsBindingViewController::kIdentifier);
        if (page) {
            EXPECT_TRUE(awaitReply(page));
        }
        // Hub calls and recorded requests from opening are cleared, so later checks see only what
        // the test itself caused.
        hubCalls.clear();
        service->clearRequests();
        return page;
    }
    pf::TableViewCell* row(QXConsBindingViewController* page, int index) {
        pf::TableViewCell* cell = page->tbView()->cellForRowAtIndexPath({0, index});
        EXPECT_TRUE(cell) << "no row " << index;
        return cell;
    }
    bool longPress(pf::TableViewCell* cell, double seconds = QXConsBindingViewController::kLongPressSeconds) {
        // The hold drives time through advance; the default length is the page's own long-press
        // duration.
        return pf::Touch::hold(cell, seconds, [this](double s) { advance(s); });
    }
    // A long press on the row and "确定", then the replies the page waits for.
    void unbind(QXConsBindingViewController* page, int index) {
        ASSERT_TRUE(longPress(row(page, index)));
        // Alert button 1 confirms; button 0 cancels.
        ASSERT_TRUE(ui::pressAlert(1));
        ASSERT_TRUE(awaitReply(page));
    }
    // Counts only list fetches; the DELETE lines of unbinding are not counted.
    int listRequests() const { return int(requestLines(QStringLiteral("cons")).count(QStringLiteral("GET cons"))); }

    // Each expected row joins four fields with '|': the number with its city in brackets, the
    // name, the organisation and the state.
    const QString postpaidRow = QStringLiteral("用电户号：[中州市]0101234567|用户名称：王建国|供电单位：东城供电营业所|支持网上购电");
    const QString cardRow = QStringLiteral("用电户号：[中州市]0109876543|用户名称：王建国|供电单位：西城供电营业所|不支持网上购电");
    const QString freeRow = QStringLiteral("用电户号：[中州市]0105550123|用户名称：李秀英|供电单位：朝阳供电营业所|未开通网上购电");
};

// A stand-in for the application form of the service-application pages.
class FormPage : public pf::ViewController {
public:
    explicit FormPage(const QXUserConsRela& user) : user(user) {}
    QXUserConsRela user;
};

} // namespace

TEST_F(ConsBindingPageTest, ListsTheBoundNumbersWithCityNameOrganisationAndState) {
    // The organisation number is one the city table does not know, with prepay mode 04 and state
    // 00.
    account->addCustomer(QStringLiteral("0109990001"), QStringLiteral("赵六"), QStringLiteral("9949999"),
                         QStringLiteral("04"), QStringLiteral("00"));
    bindAtService({AccountService::kPostpaidConsNo, AccountService::kCardMeterConsNo, AccountService::kFreeConsNo,
                   QStringLiteral("0109990001")});
    auto* page = open<QXConsBindingViewController>(QXConsBindingViewController::kIdentifier);
    ASSERT_TRUE(page);
    ASSERT_TRUE(awaitReply(page));

    EXPECT_EQ(requestLines(QStringLiteral("cons")), QStringList("GET cons"));
    EXPECT_EQ(service->requestsTo(rest("cons")).value(0).header("session_key"), sessionKey.toUtf8());
    EXPECT_EQ(rowTexts(), (QStringList{postpaidRow, cardRow, freeRow,
                                       // an organisation ORGCITY does not know: empty brackets, no name
                                       QStringLiteral("用电户号：[]0109990001|用户名称：赵六|供电单位：|支持网上购电")}));
    // The fetched rows are stored in USER_CONS_RELA in the order shown, with their prepay mode and
    // application state.
    EXPECT_EQ(sql("select CONSNO, ORGNO, PREPAYMODE, REQUESTE_STATE from USER_CONS_RELA order by RELAID"),
              (QStringList{"0101234567|9942101|01|03", "0109876543|99420020301|03|09", "0105550123|9942103|01|support",
                           "0109990001|9949999|04|00"}));
    EXPECT_EQ(page->listData().size(), 4);

    // Only the row that may apply carries the button, tagged with its row.
    for (int i : {0, 1, 3}) EXPECT_FALSE(pf::isShown(inCell(row(page, i), "ApplyNetBuyElec"))) << i;
    pf::TableViewCell* free = row(page, 2);
    QWidget* apply = inCell(free, "ApplyNetBuyElec");
    ASSERT_TRUE(pf::isShown(apply));
    // The button's tag is its row index, which ApplyNetBuyEle uses to find the record.
    EXPECT_EQ(pf::tag(apply), 2);
    EXPECT_EQ(ui::text(apply), QStringLiteral("申请"));

    // The row's layout: texts stacked at x 70, 4 points apart; the button 10 points after
    // the state and centred on it; the row as high as its button's bottom plus 4.
    const QRectF number = pf::frame(inCell(free, "lb_consno")), name = pf::frame(inCell(free, "lb_consname"));
    const QRectF org = pf::frame(inCell(free, "lb_orgname")), caption = pf::frame(inCell(free, "lb_netbyeletext"));
    const QRectF state = pf::frame(inCell(free, "lb_support")), button = pf::frame(apply);
    EXPECT_EQ(number.topLeft(), QPointF(70, 4));
    EXPECT_EQ(name, QRectF(70, number.bottom() + 4, 250, name.height()));
    EXPECT_EQ(org.topLeft(), QPointF(70, name.bottom() + 4));
    EXPECT_EQ(caption.topLeft(), QPointF(70, org.bottom() + 4));
    EXPECT_EQ(state.topLeft(), QPointF(caption.right() + 5, caption.y()));
    EXPECT_EQ(button, QRectF(state.right() + 10, state.center().y() - 10, 40, 20));
    // The row's height follows its content: the button's bottom plus 4.
    EXPECT_EQ(pf::height(free), button.bottom() + 4);
    EXPECT_EQ(pf::frame(inCell(free, "img_headerimage")), QRectF(5, pf::height(free) / 2 - 30, 60, 60));
    // The state colour differs between a row that may apply and one that already supports
    // purchase.
    EXPECT_EQ(static_cast<pf::Label*>(inCell(free, "lb_support"))->textColor(), QColor::fromRgbF(0.8, 0.8, 0));
    EXPECT_EQ(static_cast<pf::Label*>(inCell(row(page, 0), "lb_support"))->textColor(), QColor::fromRgbF(0.4, 0.8, 0));
    // A row without button ends 4 points under its state.
    pf::TableViewCell* card = row(page, 1);
    EXPECT_EQ(pf::height(card), pf::frame(inCell(card, "lb_support")).bottom() + 4);
    // Rows follow one another with no gap.
    EXPECT_EQ(pf::frame(card).top(), pf::frame(row(page, 0)).bottom());

    for (const char* name : {"view_headerpanel", "img_headerback", "lb_header_title", "btn_headerback",
                             "view_middlepanel", "lb_msg1", "lb_msg2", "lb_msg3", "lb_msg4", "lb_msg5", "tbView"})
        EXPECT_TRUE(ui::find(QString::fromLatin1(name))) << name;
    EXPECT_EQ(ui::frame(ui::find("btn_headerback")), QRectF(0, 0, 64, 64));
    // The table reaches the bottom of the 568-point screen.
    EXPECT_EQ(pf::frame(page->tbView()).bottom(), 568);
}

TEST_F(ConsBindingPageTest, StateOfOnlinePurchaseByPrepayModeAndApplicationState) {
    // In these cases, modes 04, 05 and empty show the row as supporting online purchase, and mode
    // 03 shows it as unsupported. For modes 01, 02 and 06, states 00, 01 and 02 mean an
    // application is under way, and 03 means the row supports purchase. 09 or lowercase "support"
    // means not opened, the only result that allows applying. Uppercase "SUPPORT" or an empty
    // state means unsupported.
    const struct { const char* mode; const char* state; const char* text; bool apply; } cases[] = {
        {"01", "00", "网上购电正在申请中", false}, {"02", "01", "网上购电正在申请中", false},
        {"06", "02", "网上购电正在申请中", false}, {"01", "03", "支持网上购电", false},
        {"06", "09", "未开通网上购电", true},      {"02", "support", "未开通网上购电", true},
        {"01", "SUPPORT", "不支持网上购电", false}, {"06", "", "不支持网上购电", false},
        {"03", "09", "不支持网上购电", false},      {"04", "00", "支持网上购电", false},
        {"05", "support", "支持网上购电", false},   {"", "09", "支持网上购电", false},
    };
    for (const auto& c : cases) {
        const auto s = QXBindingConsTableViewCell::netBuyState(QString::fromLatin1(c.mode), QString::fromLatin1(c.state));
        EXPECT_EQ(s.text, QString::fromUtf8(c.text)) << c.mode << "/" << c.state;
        EXPECT_EQ(s.canApply, c.apply) << c.mode << "/" << c.state;
    }
}

TEST_F(ConsBindingPageTest, AddingIsRefusedFromFiveNumbersOn) {
    // With four numbers bound, adding goes to the new-binding page through the hub with no alert.
    bindCustomers(4);
    ASSERT_TRUE(openList());
    ASSERT_TRUE(ui::tap("btn_addcons"));
    EXPECT_EQ(alertsText(), QString());
    EXPECT_EQ(hubCalls, QStringList(QXNewBindingConsViewController::kIdentifier));
    EXPECT_TRUE(qobject_cast<QXNewBindingConsViewController*>(rootPage()));

    // At five, the tap raises the limit alert and the page stays.
    bindCustomers(5);
    auto* page = openList();
    ASSERT_EQ(page->listData().size(), 5);
    ASSERT_TRUE(ui::tap("btn_addcons"));
    EXPECT_EQ(alertsText(), QStringLiteral("信息提示|已达到最大绑定用户数量。|确定"));
    EXPECT_TRUE(hubCalls.isEmpty());
    EXPECT_EQ(rootPage(), page);

    closeAlerts();
    ASSERT_TRUE(ui::tap("btn_headerback"));
    // The back button goes to the root page.
    EXPECT_EQ(hubCalls, QStringList("id_RootViewController"));
}

// A row shows grey while the finger rests on it and plain again after the tap (a tap
// here chooses nothing).
TEST_F(ConsBindingPageTest, ARowIsGreyOnlyWhileTouched) {
    auto* page = openList();
    ASSERT_TRUE(page);
    pf::TableViewCell* cell = row(page, 1);
    ASSERT_TRUE(pf::Touch::pressDown(cell));
    // The row is highlighted while pressed; after the lift it is neither highlighted nor selected.
    EXPECT_TRUE(cell->isHighlighted());
    pf::Touch::liftUp();
    runUntilIdle();
    EXPECT_FALSE(cell->isHighlighted() || cell->isSelected());
    EXPECT_FALSE(page->tbView()->indexPathForSelectedRow());
}

TEST_F(ConsBindingPageTest, ALongPressConfirmsAndUnbindsTheNumber) {
    auto* page = openList();
    ASSERT_TRUE(page);
    // 1.3 seconds is below the long-press duration, so no alert appears.
    ASSERT_TRUE(longPress(row(page, 1), 1.3));
    EXPECT_EQ(alertsText(), QString()) << "not held long enough";

    // Held long enough for the recogniser to call at its start and its end: one alert.
    ASSERT_TRUE(longPress(row(page, 1)));
    EXPECT_EQ(alertsText(), QStringLiteral("删除提示|您确定要解除绑定吗？|取消,确定"));
    // delIdx holds the pressed row while the alert is open and returns to -1 on cancel.
    EXPECT_EQ(page->delIdx(), 1);
    ASSERT_TRUE(ui::pressAlert(0)); // 取消
    runUntilIdle();
    EXPECT_EQ(page->delIdx(), -1);
    // Cancelling sends no DELETE.
    EXPECT_TRUE(requestLines(QStringLiteral("cons/")).isEmpty());

    unbind(page, 1);
    // Unbinding deletes the row's number, then fetches the list again.
    EXPECT_EQ(requestLines(QStringLiteral("cons")), (QStringList{"DELETE cons/0109876543", "GET cons"}));
    EXPECT_EQ(service->requestsTo(rest("cons/")).value(0).header("session_key"), sessionKey.toUtf8());
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|操作成功|确定"));
    EXPECT_EQ(rowTexts(), (QStringList{postpaidRow, freeRow}));
    EXPECT_EQ(account->boundConsNos(AccountService::kDemoPhone),
              (QStringList{AccountService::kPostpaidConsNo, AccountService::kFreeConsNo}));
}

TEST_F(ConsBindingPageTest, EachUnbindReplyWordHasItsReaction) {
    const struct { QByteArray reply; const char* alert; bool listAgain; } cases[] = {
        {word("opersucced"), "", true},
        {word("systemerror"), "信息提示|系统错误！|确定", false},
        {word("consnohasbinded"), "信息提示|用户已被绑定！|确定", false},
        {word("consnonotexist"), "信息提示|您输入的户号不存在或者不是居民用户！|确定", false},
        {word("hasmaxcons"), "信息提示|您绑定的用户数超过系统设定的最大值，请先取消已绑定的用户，再执行绑定操作！|确定", false},
        // Words compare exactly; any other answer is the system's failure.
        {word("Succeed"), "信息提示|系统错误！|确定", false},
        {word("parametererror"), "信息提示|系统错误！|确定", false},
        {"not a document", "信息提示|系统错误！|确定", false},
    };
    auto* page = openList();
    ASSERT_TRUE(page);
    for (const auto& c : cases) {
        // The scripted reply replaces the double's own handling, so the number stays bound there
        // and a following list still has three rows.
        service->script("DELETE", rest("cons/{consno}"), sd::Reply::xml(c.reply), 1);
        const int before = listRequests();
        unbind(page, 0);
        EXPECT_EQ(alertsText(), QString::fromUtf8(c.alert)) << c.reply.constData();
        // Only the success word leads to a new list fetch.
        EXPECT_EQ(listRequests() - before, c.listAgain ? 1 : 0) << c.reply.constData();
        EXPECT_EQ(rowTexts().size(), 3) << c.reply.constData();
        EXPECT_EQ(rootPage(), page);
        closeAlerts();
    }
}

TEST_F(ConsBindingPageTest, AnExpiredSessionOnUnbindingEndsItOnTheLoginPage) {
    auto* page = openList();
    ASSERT_TRUE(page);
    // The double rejects every session from now on.
    account->expireSessions();
    unbind(page, 0);

    EXPECT_TRUE(qobject_cast<LoginViewController*>(rootPage()));
    EXPECT_EQ(hubCalls, QStringList(LoginViewController::kIdentifier));
    // After expiry the login page is pushed from the left and the stored session key becomes the
    // guest marker. The bound numbers are deleted locally, with no logout request and no alert.
    EXPECT_EQ(hubTransitions.last(), "push fromLeft 0.5");
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey(QXSession::SessionKeyKey), QXSession::GuestMarker);
    EXPECT_EQ(sql("select count(*) from USER_CONS_RELA"), QStringList("0"));
    EXPECT_TRUE(requestLines(QStringLiteral("logout")).isEmpty()) << "the local expiry sends nothing";
    EXPECT_EQ(alertsText(), QString());
}

// An unbind takes away its own row: the other numbers stay on the page and in the table
// even when the list that follows does not come.
TEST_F(ConsBindingPageTest, AnUnbindWhoseListFailsKeepsTheOtherNumbers) {
    auto* page = openList();
    ASSERT_TRUE(page);
    // The list fetch after the unbind gets a 500 with an HTML body.
    service->script("GET", rest("cons"), sd::Reply::withStatus(500, "<html><body>error</body></html>"));
    unbind(page, 1);
    ASSERT_TRUE(awaitReply(page));
    service->clearScripts();
    // The unbound row is removed locally even though the following list failed.
    EXPECT_EQ(rowTexts(), (QStringList{postpaidRow, freeRow}));
    EXPECT_EQ(sql("select CONSNO from USER_CONS_RELA order by RELAID"),
              (QStringList{AccountService::kPostpaidConsNo, AccountService::kFreeConsNo}));
}

// The list request shows nothing when it fails; the page shows what is stored.
TEST_F(ConsBindingPageTest, AFailedListKeepsTheStoredRows) {
    ASSERT_TRUE(openList());
    const sd::Reply replies[] = {sd::Reply::xml(word("systemerror")), sd::Reply::xml(word("sessionisold")),
                                 sd::Reply::closeConnection(), sd::Reply::empty()};
    for (const sd::Reply& reply : replies) {
        service->script("GET", rest("cons"), reply); // the network layer may send a GET twice
        auto* page = openList();
        service->clearScripts();
        ASSERT_TRUE(page);
        // Whatever the failure, the stored rows remain, with no alert and no overlay left showing.
        EXPECT_EQ(rowTexts(), (QStringList{postpaidRow, cardRow, freeRow})) << reply.body.constData();
        EXPECT_EQ(alertsText(), QString()) << reply.body.constData();
        EXPECT_FALSE(QXWaitingOverlay::isShown(page->view()));
        EXPECT_EQ(rootPage(), page);
    }
}

TEST_F(ConsBindingPageTest, TheApplyButtonChecksWithTheServiceThenOpensTheForm) {
    QList<QXUserConsRela> formUsers;
    // The maker receives the row's record and returns the page to present; the recorded records
    // show which row the check was for.
    QXConsBindingViewController::setApplyFormMaker([&](const QXUserConsRela& user, QXNavToPageDelegate*) {
        formUsers << user;
        return new FormPage(user);
    });
    auto* page = openList();
    ASSERT_TRUE(page);
    ASSERT_TRUE(ui::tap(inCell(row(page, 2), "ApplyNetBuyElec")));
    // The page marks the request under way as the purchase check.
    EXPECT_EQ(page->requestTypeid(), QXConsBindingViewController::NetBuyCheck);
    ASSERT_TRUE(awaitReply(page));

    const sd::Request check = service->requestsTo(rest("newbusi/buyreq/")).value(0);
    EXPECT_EQ(check.method, "GET");
    // The check path ends with row 2's number.
    EXPECT_EQ(check.path, rest("newbusi/buyreq/0105550123"));
    EXPECT_EQ(check.header("session_key"), sessionKey.toUtf8());
    // The tapped row is remembered as the current one.
    EXPECT_EQ(page->currentChoseTableViewCellid(), 2);
    ASSERT_EQ(formUsers.size(), 1);
    EXPECT_EQ(formUsers[0].CONSNO(), AccountService::kFreeConsNo);
    // The record handed to the form carries the organisation name from the list.
    EXPECT_EQ(formUsers[0].ORGNAME(), QStringLiteral("朝阳供电营业所"));
    EXPECT_TRUE(dynamic_cast<FormPage*>(page->presentedViewController()));
    EXPECT_EQ(alertsText(), QString());
}

TEST_F(ConsBindingPageTest, EachAnswerOfTheCheckHasItsMessage) {
    int forms = 0;
    QXConsBindingViewController::setApplyFormMaker([&](const QXUserConsRela& user, QXNavToPageDelegate*) {
        ++forms;
        return new FormPage(user);
    });
    // A body that cannot be parsed, an empty one included, gives code 1, and a document with
    // neither result nor info gives code 2. A failure without info gives code 3, and otherwise an
    // info text is shown as the message. The result word is compared without regard to letter
    // case, and the form opens only on success.
    const struct { sd::Reply reply; const char* alert; int forms; } cases[] = {
        {sd::Reply::xml("not a document"), "信息提示|用户申请验证失败(1)|确定", 0},
        {sd::Reply::xml("<response/>"), "信息提示|用户申请验证失败(2)|确定", 0},
        {sd::Reply::xml("<response><info>请先登记</info></response>"), "信息提示|请先登记|确定", 0},
        {sd::Reply::xml("<response><result>fail</result><info>暂不可申请</info></response>"), "信息提示|暂不可申请|确定", 0},
        {sd::Reply::xml("<response><result>fail</result></response>"), "信息提示|用户申请验证失败(3)|确定", 0},
        {sd::Reply::xml("<response><result>SUCCEED</result></response>"), "", 1}, // letter case does not count
        {sd::Reply::closeConnection(), "信息提示|连接网络失败,请检查网络设置|确定", 0},
        {sd::Reply::empty(), "信息提示|用户申请验证失败(1)|确定", 0},
    };
    for (const auto& c : cases) {
        auto* page = openList();
        ASSERT_TRUE(page);
        forms = 0;
        service->script("GET", rest("newbusi/buyreq/{consno}"), c.reply); // the network layer may send a GET twice
        ASSERT_TRUE(ui::tap(inCell(row(page, 2), "ApplyNetBuyElec")));
        ASSERT_TRUE(awaitReply(page));
        service->clearScripts();
        EXPECT_EQ(alertsText(), QString::fromUtf8(c.alert)) << c.reply.body.constData();
        EXPECT_EQ(forms, c.forms) << c.reply.body.constData();
        closeAlerts();
    }

    // The service's own refusal: the number is no longer bound there.
    auto* page = openList();
    // The page still lists row 2 from its stored rows, while the service no longer has it bound.
    bindAtService({AccountService::kPostpaidConsNo});
    ASSERT_TRUE(ui::tap(inCell(row(page, 2), "ApplyNetBuyElec")));
    ASSERT_TRUE(awaitReply(page));
    EXPECT_EQ(alertsText(), QStringLiteral("信息提示|用户未绑定|确定"));
}

// Until the service-application pages install their form, the check is made and no form follows.
TEST_F(ConsBindingPageTest, WithoutTheFormTheCheckShowsNothing) {
    auto* page = openList();
    ASSERT_TRUE(page);
    ASSERT_TRUE(ui::tap(inCell(row(page, 2), "ApplyNetBuyElec")));
    ASSERT_TRUE(awaitReply(page));
    // The check is still sent, but nothing is presented without a maker.
    EXPECT_EQ(service->requestsTo(rest("newbusi/buyreq/")).size(), 1);
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_EQ(alertsText(), QString());

    // Buttons of rows that are gone are refused.
    auto* stray = new pf::Button(QRectF(), page->view());
    pf::setTag(stray, 7);
    // Tag 7 matches none of the three rows and gives error 01; a null sender gives error 02.
    page->ApplyNetBuyEle(stray);
    EXPECT_EQ(alertsText(), QStringLiteral("信息提示|获取绑定用户异常(01)|确定"));
    closeAlerts();
    page->ApplyNetBuyEle(nullptr);
    EXPECT_EQ(alertsText(), QStringLiteral("信息提示|获取绑定用户异常(02)|确定"));
}
