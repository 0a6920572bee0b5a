/*
 * Checks the "mine" tab of the enterprise shell: its rows, the About page maker, the customer
 * file, password checks and the enciphered password change. It also covers an expired session,
 * feedback length limits in UTF-16 units and switching back to the personal app. SetUp gives the
 * session and the double's session book the same key, presents the shell and opens tab 4. It then
 * waits for the customer list and selects customer index 1, so requests should carry 3300100002.
 */
#include "QXTool.h"
#include "FailureReply.h"
#include "AppDelegate.h"
#include "Button.h"
#include "ChangePwdVC.h"
#include "EnterpriseDemoService.h"
#include "EnterpriseFixture.h"
#include "EnterprisePages.h"
#include "FeedbackVC.h"
#include "Label.h"
#include "MYTabBarController.h"
#include "MineInfoVC.h"
#include "MineVC.h"
#include "MineVM.h"
#include "NavigationController.h"
#include "PlaceholderTextView.h"
#include "SessionBook.h"
#include "TableView.h"
#include "TextField.h"
#include "Toast.h"
#include "View.h"

namespace {

class MinePagesTest : public EnterpriseFixture {
protected:
    void SetUp() override {
        EnterpriseFixture::SetUp();
        // The same key is stored client-side and opened in the double's session book, so the
        // service accepts requests carrying it.
        session().setSessionKey("sk-ent");
        sd::SessionBook::of(service).open(kPhone, "sk-ent");
        shell = static_cast<MYTabBarController*>(EnterprisePages::makeShell());
        root->presentViewController(shell, false);
        // Tab index 4 holds a navigation controller whose root page is the mine page.
        shell->setSelectedAtIndex(4);
        nav = qobject_cast<pf::NavigationController*>(shell->selectedViewController());
        mine = qobject_cast<MineVC*>(nav->viewControllers().value(0));
        // The home page has fetched the list: the second customer is chosen.
        ASSERT_TRUE(waitUntil([] { return session().consModels().has_value(); }));
        session().setSelectedCons(1);
    }
    void TearDown() override {
        MineVC::setAboutPageMaker({});
        EnterpriseFixture::TearDown();
    }
    // This selects the row through the table delegate method and casts the top page; the result is
    // null if another type was pushed.
    template <class Page> Page* openRow(int row) {
        mine->didSelectRowAtIndexPath(mine->tableView(), {0, row});
        return qobject_cast<Page*>(nav->topViewController());
    }

    MYTabBarController* shell = nullptr;
    pf::NavigationController* nav = nullptr;
    MineVC* mine = nullptr;
};

} // namespace

TEST_F(MinePagesTest, FourRowsAndTheAboutPageThroughItsMaker) {
    ASSERT_NE(mine, nullptr);
    QStringList titles;
    // `second` of each data-source entry is the row title.
    for (const auto& row : mine->dataSource()) titles << row.second;
    EXPECT_EQ(titles, QStringList({"基础档案", "修改密码", "关于我们", "信息反馈"}));
    EXPECT_EQ(ui::text("switchToPersonal"), "切换到慧用电个人版");
    EXPECT_EQ(ui::text("exitLogin"), "退出登录");

    mine->didSelectRowAtIndexPath(mine->tableView(), {0, 2});
    // Without a maker, the About row pushes nothing.
    EXPECT_EQ(nav->viewControllers().size(), 1) << "no About page without its maker";
    int made = 0;
    MineVC::setAboutPageMaker([&made] {
        ++made;
        return new pf::ViewController;
    });
    mine->didSelectRowAtIndexPath(mine->tableView(), {0, 2});
    EXPECT_EQ(made, 1);
    EXPECT_EQ(nav->viewControllers().size(), 2);
    nav->popViewController(false);
    EXPECT_EQ(openRow<FeedbackVC>(3)->title(), "关于");
}

TEST_F(MinePagesTest, CustomerFileOfTheChosenCustomer) {
    MineInfoVC* info = openRow<MineInfoVC>(0);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(waitUntil([info] { return info->model().has_value(); }));
    // The customer file is asked for the customer chosen in SetUp.
    EXPECT_EQ(sent(MineVM::kPath).last(), QJsonObject({{"cons_no", "3300100002"}}));
    const auto sections = info->dataSource();
    ASSERT_EQ(sections.size(), 4);
    EXPECT_EQ(sections[0][0], MineInfoVC::Row("用户编号", "3300100002"));
    // An empty capacity still gets its unit, with a leading space.
    EXPECT_EQ(sections[2][0], MineInfoVC::Row("合同容量", " kw/KVA")) << "an empty capacity";
    EXPECT_EQ(sections[3][1], MineInfoVC::Row("财务联系人", "陈静"));
    EXPECT_EQ(info->tableView()->numberOfRowsInSection(3), 3);
    // With no model, every value is empty.
    EXPECT_EQ(MineInfoVC::sections(std::nullopt)[1][1], MineInfoVC::Row("用电类别", ""));
}

TEST_F(MinePagesTest, PasswordChecksStopAtTheFirstFailure) {
    struct Case { const char* oldPwd; const char* newPwd; const char* again; const char* message; };
    const Case cases[] = {
        {"123456", "abc123", "zzz", ChangePwdVC::kBadOld},        // one kind of character only
        {"abc123", "abcdefghijk1234567", "x", ChangePwdVC::kBadNew}, // seventeen and more
        {"abc123", "abc124", "abc125", ChangePwdVC::kMismatch},
        {"abc123", "abc124", "abc124", nullptr},
    };
    // An empty `QString` means all checks passed; otherwise only the first failing message is
    // expected.
    for (const Case& c : cases)
        EXPECT_EQ(ChangePwdVC::check(c.oldPwd, c.newPwd, c.again), c.message ? QString::fromUtf8(c.message) : QString())
            << c.oldPwd << " " << c.newPwd;
}

TEST_F(MinePagesTest, PasswordChangeGoesEncipheredToThePersonalService) {
    ChangePwdVC* page = openRow<ChangePwdVC>(1);
    ASSERT_NE(page, nullptr);
    // The wrong old password gets through the local checks and is refused by the service, which
    // shows the failure toast.
    page->oldTF()->setText("wrong123");
    page->changePwdTF1()->setText("abc12345");
    page->changePwdTF2()->setText("abc12345");
    page->changePassword();
    ASSERT_TRUE(waitUntil([] { return pf::Toast::current() == MineVM::kPasswordNotChanged; }));
    EXPECT_EQ(nav->topViewController(), page) << "a failure keeps the page";

    page->oldTF()->setText("demo1234");
    page->changePassword();
    ASSERT_TRUE(waitUntil([] { return pf::Toast::current() == MineVM::kPasswordChanged; }));
    const sd::Request* put = service.lastRequest();
    ASSERT_NE(put, nullptr);
    EXPECT_EQ(put->method, "PUT");
    EXPECT_TRUE(put->path.endsWith("cpassword"));
    // The request carries the session key and an old password that is not sent as plain text.
    EXPECT_EQ(put->header("session_key"), "sk-ent");
    EXPECT_FALSE(put->header("oldpassword").isEmpty());
    EXPECT_NE(put->header("oldpassword"), "demo1234");
    // The page pops between 1.9 and 2.1 seconds after success.
    advance(1.9);
    EXPECT_EQ(nav->topViewController(), page);
    advance(0.2);
    EXPECT_EQ(nav->topViewController(), mine);

    // The old password no longer opens the account: the next change needs the new one.
    ChangePwdVC* again = openRow<ChangePwdVC>(1);
    // The password just replaced must now be refused.
    again->oldTF()->setText("demo1234");
    again->changePwdTF1()->setText("abc12399");
    again->changePwdTF2()->setText("abc12399");
    again->changePassword();
    ASSERT_TRUE(waitUntil([] { return pf::Toast::current() == MineVM::kPasswordNotChanged; }));
}

// "sessionisold": the full expiry (one logout request, the key gone), never a failure toast
// inviting a retry that cannot work.
TEST_F(MinePagesTest, AnExpiredSessionAtThePasswordChangeEndsTheSession) {
    // The app's key is set so that expiry has a key to clear.
    AppDelegate::App()->setSessionKey("sk-ent");
    ChangePwdVC* page = openRow<ChangePwdVC>(1);
    ASSERT_NE(page, nullptr);
    page->oldTF()->setText("demo1234");
    page->changePwdTF1()->setText("abc12345");
    page->changePwdTF2()->setText("abc12345");
    // The next password PUT is answered once with the result word "sessionisold".
    service.script("PUT", "/appv2/services/rest/cpassword", sd::resultWord("sessionisold"), 1);
    page->changePassword();
    ASSERT_TRUE(waitUntil([this] { return !service.requestsTo("/appv2/services/rest/logout").isEmpty(); }));
    ASSERT_TRUE(waitUntil([] { return AppDelegate::App()->sessionKey().isEmpty(); }));
    // Neither the change-failure toast nor the network-failure toast may appear.
    EXPECT_NE(pf::Toast::current(), MineVM::kPasswordNotChanged);
    EXPECT_NE(pf::Toast::current(), QString::fromUtf8(QXTool::kNetworkFailureText));
}

TEST_F(MinePagesTest, FeedbackOfTenToTwoHundredCharacters) {
    FeedbackVC* page = openRow<FeedbackVC>(3);
    PlaceholderTextView* text = page->textView();
    EXPECT_FALSE(pf::isHidden(text->placeholderLabel()));
    EXPECT_EQ(text->placeholderLabel()->text(), "请输入10-200字");
    ASSERT_TRUE(ui::type(text, "123456789"));
    EXPECT_TRUE(pf::isHidden(text->placeholderLabel()));
    page->feedBack();
    // Nine characters is too short, and no request carrying `feed_back` may have gone out.
    EXPECT_EQ(pf::Toast::current(), FeedbackVC::kTooShort);
    EXPECT_TRUE(sent(MineVM::kPath).isEmpty() || !sent(MineVM::kPath).last().contains("feed_back"));
    text->setText(QString());
    EXPECT_FALSE(pf::isHidden(text->placeholderLabel())) << "cleared: the placeholder shows again";
    text->setText("123456789");

    // One more character makes ten, the shortest length accepted.
    ASSERT_TRUE(ui::type(text, "0"));
    page->feedBack();
    ASSERT_TRUE(waitUntil([] { return pf::Toast::current() == FeedbackVC::kThanks; }));
    EXPECT_EQ(sent(MineVM::kPath).last(), QJsonObject({{"cons_no", "3300100002"}, {"feed_back", "1234567890"}}));
    // The service must have stored the text as sent.
    EXPECT_EQ(sd::enterpriseFeedbacks().last(), "1234567890");
    advance(2.0);
    EXPECT_EQ(nav->topViewController(), mine);
}

TEST_F(MinePagesTest, TheFeedbackFieldKeepsTwoHundredUnitsWithoutSplittingACharacter) {
    FeedbackVC* page = openRow<FeedbackVC>(3);
    PlaceholderTextView* text = page->textView();
    // 199 units plus a two-unit emoji would reach 201, so the whole emoji is dropped rather than
    // half of it.
    ASSERT_TRUE(ui::type(text, QString(199, 'a')));
    ASSERT_TRUE(ui::type(text, QString::fromUtf8("😀")));
    EXPECT_EQ(text->text(), QString(199, 'a')) << "the pair would cross the limit: it is left out whole";
    text->setText(QString(198, 'a'));
    // 198 + 2 = 200 takes the emoji; the "b" would be unit 201 and is dropped.
    ASSERT_TRUE(ui::type(text, QString::fromUtf8("😀b")));
    EXPECT_EQ(text->text().size(), 200);
    EXPECT_TRUE(text->text().endsWith(QString::fromUtf8("😀")));
    // `cut` shortens 250 characters to 200.
    EXPECT_EQ(PlaceholderTextView::cut(QString(250, 'x'), 200).size(), 200);
}

TEST_F(MinePagesTest, SwitchingBackDismissesTheShell) {
    ASSERT_EQ(root->presentedViewController(), shell);
    ASSERT_TRUE(ui::tap("switchToPersonal"));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// Lengths are UTF-16 units on both sides: five emoji make ten, which the client sends and the
// service takes.
TEST_F(MinePagesTest, FiveEmojiAreTenUnitsOnBothSides) {
    FeedbackVC* page = openRow<FeedbackVC>(3);
    const QString five = QString::fromUtf8("😀😀😀😀😀");
    // Each emoji is a surrogate pair, two UTF-16 units, so five emoji make ten.
    ASSERT_EQ(five.size(), 10);
    ASSERT_TRUE(ui::type(page->textView(), five));
    page->feedBack();
    ASSERT_TRUE(waitUntil([] { return pf::Toast::current() == FeedbackVC::kThanks; }));
    EXPECT_EQ(sd::enterpriseFeedbacks().last(), five);
}
