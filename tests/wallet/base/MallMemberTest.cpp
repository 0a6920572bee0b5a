/*
 * Tests the mall-member flow. A chooser screen (VIPLoginOrRegisterViewController) picks tag 200,
 * which creates a new wallet account bound to the mall through VIPRegisterViewController. It can
 * also pick tag 201, which binds an existing account through VIPAccountHaveViewController. The
 * fixture fills form fields by tag and presses the code button and the submit button. It then
 * checks the alerts, the ordered operations the scripted wallet service received, the sealed
 * passwords the service opens, and the shared WalvexUserEntity. Each submit sends a key query
 * before the register or bind request. A session timeout on any request returns to the login
 * screen, and an accepted submit lands on a plain WalvexBaseViewController.
 */
#include "AccountFlowTest.h"
#include "AlertView.h"
#include "Button.h"
#include "PasswordTextField.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"
#include "VIPAccountHaveViewController.h"
#include "VIPLoginOrRegisterViewController.h"
#include "VIPRegisterViewController.h"
#include "WalvexAccountPages.h"
#include "WalvexCodeCountdown.h"
#include "WalvexUserEntity.h"

namespace {

// These are the operation names as the wallet service records them. Tests compare operations()
// against them in the order they were sent.
const QString kSendCode = "phonecodemob/sendphonecodeNoSession";
const QString kCheckLoginId = "hxuserinfomob/checkLoginId";
const QString kQueryData = "othermob/querydata";
const QString kRegisterAndBind = "consumemob/registerAndBind";
const QString kAuthBind = "consumemob/authBind";
// The demo service has not registered this number, so its account check passes, while kDemo is
// refused as already registered.
const QString kNewPhone = "13900000003";
const QString kDemo = sd::WalletService::kDemoPhone;
const QString kCode = sd::WalletService::kSmsCode;

// Matches an alert made of the given text, an empty middle part and the single confirm button,
// which is the form every plain notice here takes.
QString notice(const QString& text) { return text + "||确定"; }

class MallMemberTest : public AccountFlowTest {
protected:
    // setDemoMallOrder runs after the base SetUp. This puts the mall order values the forms send,
    // such as SHOPLOGINACCOUNT and ACCESSMERCHANTNO, in place before any screen opens.
    void SetUp() override {
        AccountFlowTest::SetUp();
        WalvexAccountPages::setDemoMallOrder();
    }
    // Opens the chooser, selects the option whose button carries the tag, taps next, and runs
    // queued work so the chosen form is on top when this returns.
    void choose(int tag) {
        open<VIPLoginOrRegisterViewController>();
        ASSERT_TRUE(ui::tap(view(tag)));
        ASSERT_TRUE(tap("nextBtnClick"));
        runUntilIdle();
    }
    // qobject_cast yields null when the tagged view is not a pf::TextField.
    pf::TextField* field(int tag) { return qobject_cast<pf::TextField*>(view(tag)); }
    // Sets a plain field's text, or types a secure field's password.
    void fill(int tag, const QString& text) {
        if (auto* secure = qobject_cast<kb::PasswordTextField*>(view(tag))) {
            secure->clear();
            ASSERT_TRUE(ui::type(secure, text));
            // The user puts the keyboard away (it covers the form's buttons).
            pf::endEditing(top()->view());
            settle();
        } else {
            // setText does not start editing the field. Tests that need an edit in progress, which
            // is what sends the account check, call ui::type instead.
            field(tag)->setText(text);
        }
    }
    // The seven values go to consecutive tags from kPhone: phone, name, login password twice, pay
    // password twice, then the SMS code. The order checks address these fields as kPhone + 0 to
    // kPhone + 6.
    void fillCreateForm(const QString& phone, const QString& login, const QString& pay) {
        const QString values[] = {phone, "张三", login, login, pay, pay, kCode};
        for (int i = 0; i < 7; ++i) fill(VIPRegisterViewController::kPhone + i, values[i]);
    }
    // Returns only whether the tap landed. settle lets the requests it started finish before the
    // caller reads alerts or operations.
    bool pressCodeButton() {
        const bool tapped = tap("_messageBtn");
        settle();
        return tapped;
    }
    // The cast is unchecked, so this may only be called while a member form is on top.
    WalvexCodeCountdown* countdown() { return static_cast<VIPMemberBaseViewController*>(top())->countdown(); }
    // The metaObject comparison is exact, so a subclass of WalvexBaseViewController does not count
    // as the pay screen.
    bool onPayScreen() { return top()->metaObject() == &WalvexBaseViewController::staticMetaObject; }
};

// The chooser's rules: next with nothing chosen warns. Tapping one option deselects the other.
// Tapping the chosen option again resets choice() to 0. The choice survives a return from the form
// it opened, still 200 after the create form is popped.
TEST_F(MallMemberTest, ChooserTakesOneWayAtATime) {
    open<VIPLoginOrRegisterViewController>();
    EXPECT_EQ(top()->title(), "澜商城会员登录");
    // cutTexts lists texts that do not fit their views, so an empty list means every label is
    // shown whole.
    EXPECT_EQ(ui::cutTexts(top()->view()), QStringList()) << "every note and option shown whole";
    ASSERT_TRUE(tap("nextBtnClick"));
    EXPECT_EQ(takeAlert(), "警告|请选择一种登录方式|确定");
    auto* create = qobject_cast<pf::Button*>(view(200));
    auto* bind = qobject_cast<pf::Button*>(view(201));
    ASSERT_TRUE(ui::tap(create));
    ASSERT_TRUE(ui::tap(bind));
    EXPECT_FALSE(create->isSelected());
    EXPECT_EQ(VIPLoginOrRegisterViewController::choice(), 201);
    ASSERT_TRUE(ui::tap(bind));
    EXPECT_EQ(VIPLoginOrRegisterViewController::choice(), 0);
    ASSERT_TRUE(ui::tap(create));
    ASSERT_TRUE(tap("nextBtnClick"));
    runUntilIdle();
    EXPECT_TRUE(qobject_cast<VIPRegisterViewController*>(top()));
    nav->popViewController(false);
    runUntilIdle();
    EXPECT_EQ(VIPLoginOrRegisterViewController::choice(), 200);
    ASSERT_TRUE(ui::tap(bind));
    ASSERT_TRUE(tap("nextBtnClick"));
    runUntilIdle();
    EXPECT_TRUE(qobject_cast<VIPAccountHaveViewController*>(top()));
}

TEST_F(MallMemberTest, ANewMemberCreatesAnAccountBoundToTheMallAndGoesOnToPay) {
    choose(200);
    ASSERT_TRUE(ui::type(view(VIPRegisterViewController::kPhone), kNewPhone));
    // The number still being edited: its account check leaves just before the code request.
    ASSERT_TRUE(pressCodeButton());
    EXPECT_EQ(takeAlert(), notice("校验码发送成功，请在1分钟内输入"));
    QStringList first = operations();
    // The account check and the code request overlap, so their order is not fixed, and sorting
    // compares them as a set.
    first.sort();
    EXPECT_EQ(first, (QStringList{kCheckLoginId, kSendCode}));
    fillCreateForm(kNewPhone, "abc123", "pay135");
    ASSERT_TRUE(tap("regesterBtnClick"));
    settle();
    EXPECT_TRUE(onPayScreen());
    // mid(2) skips the two requests sent by the code button. The submit then sends the key query
    // followed by the registration.
    EXPECT_EQ(operations().mid(2), (QStringList{kQueryData, kRegisterAndBind}));
    const QJsonObject sent = lastData(kRegisterAndBind);
    EXPECT_EQ(sent.value("USRID"), kNewPhone);
    EXPECT_EQ(sent.value("USERNAME"), "张三");
    EXPECT_EQ(sent.value("MSGPSW"), kCode);
    EXPECT_EQ(sent.value("SHOPLOGINACCOUNT"), "mall-demo");
    EXPECT_EQ(sent.value("ACCESSMERCHANTNO"), "888000000000001");
    // opened unseals the named field with the service's key. This shows that the passwords left
    // the form sealed but arrive unchanged.
    EXPECT_EQ(opened(kRegisterAndBind, "LOG_PSWD"), "abc123");
    EXPECT_EQ(opened(kRegisterAndBind, "PAY_PSWD"), "pay135");
    const WalvexUserEntity& entity = WalvexUserEntity::Instance();
    EXPECT_EQ(entity.SESSIONID.value_or(""), wallet->sessionOf(kNewPhone));
    // The new account has a session and a zero balance, yet hadLogin stays false.
    EXPECT_EQ(entity.drwBal, "0.00");
    EXPECT_EQ(entity.LOG_ACC_STS, "2");
    EXPECT_EQ(entity.PAY_ACC_STS, "1");
    EXPECT_FALSE(entity.hadLogin);
}

// Replies to overlapping requests must each reach their own handler. Otherwise one reply's message
// would be shown twice, or a refusal would stop the code countdown.
TEST_F(MallMemberTest, OverlappingRepliesAreEachReadAsTheirOwn) {
    choose(200);
    ASSERT_TRUE(ui::type(view(VIPRegisterViewController::kPhone), kDemo));
    ASSERT_TRUE(pressCodeButton());
    // The refusal of the account check and the sent code, each with its own text; the
    // countdown of the code goes on.
    QStringList shown = ui::alerts();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{notice("校验码发送成功，请在1分钟内输入"), notice("此手机号码已注册，请使用其它手机号码进行注册")}));
    pf::AlertView::dismissAll();
    advance(1);
    EXPECT_EQ(qobject_cast<pf::Button*>(view("_messageBtn"))->title(), "59S重新获取");

    // The account check may also overlap the key request: the key reply still goes on to
    // the registration, whose refusal is the service's.
    fillCreateForm(kDemo, "abc123", "pay135");
    // Typing an empty string only starts editing the phone field. That makes the submit send a
    // fresh account check between the key query and the registration.
    ASSERT_TRUE(ui::type(view(VIPRegisterViewController::kPhone), ""));
    ASSERT_TRUE(tap("regesterBtnClick"));
    settle();
    shown = ui::alerts();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{notice("此手机号码已注册，请使用其它手机号码进行注册"), notice("该手机号码已注册")}));
    EXPECT_EQ(operations().mid(2), (QStringList{kQueryData, kCheckLoginId, kRegisterAndBind}));
}

// Each case changes only what makes the next check fail, in the order the screen checks: password
// length, login mismatch, pay mismatch, code length, phone prefix, phone length, blanks, and
// finally an edit still in progress. No case lets a request out.
TEST_F(MallMemberTest, CreateScreenChecksItsEntriesInOrder) {
    choose(200);
    const int phone = VIPRegisterViewController::kPhone;
    fillCreateForm(kNewPhone, "abc123", "pay135");
    // Forgets the operations recorded so far, so the assertions below see only what these submits
    // send.
    wallet->clearReceived();
    struct Case { const char* what; std::function<void()> change; const char* notice; };
    const Case cases[] = {
        {"too short to seal", [&] { for (int t : {2, 3, 4, 5}) fill(phone + t, "ab12"); }, "请输入6-12位字母、数字、符号组合"},
        {"login differs", [&] { fill(phone + 3, "abc124"); fill(phone + 2, "abc123"); fill(phone + 4, "pay135"); },
         "两次输入的登录密码不相同!"},
        {"pay differs", [&] { fill(phone + 3, "abc123"); }, "两次输入的支付密码不相同!"},
        {"code of 5", [&] { fill(phone + 5, "pay135"); fill(phone + 6, "12345"); }, "校验码为六位,请确认！"},
        {"154", [&] { fill(phone + 6, kCode); fill(phone, "15412345678"); }, "请输入正确的手机号格式"},
        {"10 digits", [&] { fill(phone, "1391234567"); }, "请输入正确的手机号格式"},
        {"one blank", [&] { fill(phone, "15512345678"); fill(phone + 1, " "); }, "信息不能为空或有空格"},
        // Corrected while still being edited: not yet accepted, but the submit ends the editing.
        {"still editing", [&] { fill(phone + 1, ""); ASSERT_TRUE(ui::type(view(phone + 1), "张 三")); },
         "填入的信息有误!请核对!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        ASSERT_TRUE(tap("regesterBtnClick"));
        settle();
        EXPECT_EQ(takeAlert(), notice(c.notice));
    }
    EXPECT_FALSE(operations().contains(kQueryData));
    // That submit ended editing; the next one goes on (two words and "155" pass).
    ASSERT_TRUE(tap("regesterBtnClick"));
    settle();
    EXPECT_EQ(takeAlert(), notice("短信校验码错误"));
    // With every local check passed, the key query and the registration go out, and the service
    // refuses the code.
    EXPECT_EQ(operations(), (QStringList{kQueryData, kRegisterAndBind}));

    // The agreement comes before everything, even an empty form.
    for (int t : {phone, phone + 1, phone + 6}) fill(t, "");
    ASSERT_TRUE(tap("acceptBtnClick"));
    ASSERT_TRUE(tap("regesterBtnClick"));
    EXPECT_EQ(takeAlert(), notice("请同意《澜钱包用户服务协议》"));
    // No seventh code character.
    ASSERT_TRUE(ui::type(view(VIPRegisterViewController::kCode), "1234567"));
    EXPECT_EQ(field(VIPRegisterViewController::kCode)->text(), "123456");
}

// After a sent code, the button counts down from 60 seconds. Pressing it while counting sends
// nothing. Leaving the form for the protocol page and coming back resets the button at once. A
// refused code request stops the count.
TEST_F(MallMemberTest, CreateScreenCountdownAndItsResetOnLeaving) {
    choose(200);
    fill(VIPRegisterViewController::kPhone, kNewPhone);
    ASSERT_TRUE(pressCodeButton());
    takeAlert();
    // One second after sending, the title reads 59S, and a second press neither alerts nor sends a
    // second code.
    advance(1);
    auto* button = qobject_cast<pf::Button*>(view("_messageBtn"));
    EXPECT_EQ(button->title(), "59S重新获取");
    ASSERT_TRUE(pressCodeButton());
    EXPECT_TRUE(ui::alerts().isEmpty());
    EXPECT_EQ(operations().count(kSendCode), 1);
    // The remaining 59 seconds, 60 in all, end the count and restore the button's title.
    advance(59);
    EXPECT_EQ(button->title(), "获取校验码");
    EXPECT_FALSE(countdown()->isRunning());

    ASSERT_TRUE(pressCodeButton());
    takeAlert();
    // Only three seconds pass before the protocol page is opened, yet the title is reset on
    // return. The next press therefore sends the third code.
    advance(3);
    ASSERT_TRUE(tap("protocolBtnClick"));
    runUntilIdle();
    nav->popViewController(false);
    runUntilIdle();
    EXPECT_EQ(button->title(), "获取校验码");
    ASSERT_TRUE(pressCodeButton());
    EXPECT_EQ(takeAlert(), notice("校验码发送成功，请在1分钟内输入"));
    EXPECT_EQ(operations().count(kSendCode), 3);

    // A refused code request stops the count.
    advance(60);
    wallet->setFailure(kSendCode, "MCA10009", "系统繁忙");
    ASSERT_TRUE(pressCodeButton());
    EXPECT_EQ(takeAlert(), notice("系统繁忙"));
    EXPECT_FALSE(countdown()->isRunning());
}

TEST_F(MallMemberTest, CreateScreenRepliesAndTheBindingStates) {
    choose(200);
    fillCreateForm(kNewPhone, "abc123", "pay135");
    // This reply is accepted, but LOG_ACC_STS '1' with PAY_ACC_STS '0' gives the abnormal
    // login-state notice and keeps the form. The session and balance are still stored, and DRW_BAL
    // '250' is read as fen, giving '2.50'.
    wallet->setReply(kRegisterAndBind, "MCA00000", "交易成功",
                     {{"SESSIONID", "S1"}, {"DRW_BAL", "250"}, {"LOG_ACC_STS", "1"}, {"PAY_ACC_STS", "0"}});
    ASSERT_TRUE(tap("regesterBtnClick"));
    settle();
    EXPECT_EQ(takeAlert(), notice("登录状态异常"));
    EXPECT_TRUE(qobject_cast<VIPRegisterViewController*>(top()));
    const WalvexUserEntity& entity = WalvexUserEntity::Instance();
    EXPECT_EQ(entity.SESSIONID.value_or(""), "S1");
    EXPECT_EQ(entity.drwBal, "2.50");
    EXPECT_EQ(entity.PAY_ACC_STS, "0");

    wallet->setFault(kQueryData, sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tap("regesterBtnClick"));
    settle();
    wallet->clearFaults();
    EXPECT_EQ(takeAlert(), notice("请检查您当前网络"));

    // 'zz' is not a usable key, so the registration is never sent and the empty-password notice
    // appears.
    wallet->setReply(kQueryData, "MCA00000", "交易成功", {{"PUB_KEY", "zz"}, {"SYS_DATA", "1"}});
    ASSERT_TRUE(tap("regesterBtnClick"));
    settle();
    EXPECT_EQ(takeAlert(), notice("密码为空"));
    EXPECT_EQ(operations().count(kRegisterAndBind), 0);

    // A timeout on either submit request returns to login. The next pass reopens the form first
    // when that has happened.
    for (const QString& operation : {kQueryData, kRegisterAndBind}) {
        SCOPED_TRACE(operation.toStdString());
        if (!qobject_cast<VIPRegisterViewController*>(top())) {
            choose(200);
            fillCreateForm(kNewPhone, "abc123", "pay135");
        }
        wallet->setFailure(operation, "MCA00002", "会话超时");
        ASSERT_TRUE(tap("regesterBtnClick"));
        settle();
        EXPECT_EQ(takeAlert(), "警告|操作超时,请重新登录|确定");
        EXPECT_EQ(top(), login);
    }
    choose(200);
    // These two requests come from the code button. The account check goes out only while the
    // phone field is being edited, hence the empty ui::type on that pass.
    for (const QString& operation : {kCheckLoginId, kSendCode}) {
        SCOPED_TRACE(operation.toStdString());
        if (!qobject_cast<VIPRegisterViewController*>(top())) choose(200);
        fill(VIPRegisterViewController::kPhone, kNewPhone);
        wallet->setFailure(operation, "MCA00002", "会话超时");
        if (operation == kCheckLoginId) { ASSERT_TRUE(ui::type(view(VIPRegisterViewController::kPhone), "")); } // begins editing
        ASSERT_TRUE(pressCodeButton());
        QStringList shown = ui::alerts();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown.contains("警告|操作超时,请重新登录|确定"));
        while (!ui::alerts().isEmpty()) ui::pressAlert(0), runUntilIdle();
        EXPECT_EQ(top(), login);
    }
}

// The bind form sends no account check, only the code request, the key query and the bind. Its
// code request carries USETYP '3', and the login password goes out sealed.
TEST_F(MallMemberTest, AMemberBindsAnExistingAccountAndGoesOnToPay) {
    choose(201);
    fill(VIPAccountHaveViewController::kAccount, kDemo);
    ASSERT_TRUE(pressCodeButton());
    EXPECT_EQ(takeAlert(), notice("校验码发送成功，请在1分钟内输入"));
    fill(VIPAccountHaveViewController::kPassword, sd::WalletService::kDemoLoginPassword);
    fill(VIPAccountHaveViewController::kCode, kCode);
    ASSERT_TRUE(tap("regesterBtnClick"));
    settle();
    EXPECT_TRUE(onPayScreen());
    EXPECT_EQ(operations(), (QStringList{kSendCode, kQueryData, kAuthBind}));
    EXPECT_EQ(lastData(kSendCode).value("USETYP"), "3");
    EXPECT_EQ(lastData(kAuthBind).value("USRID"), kDemo);
    EXPECT_EQ(lastData(kAuthBind).value("SHOPLOGINACCOUNT"), "mall-demo");
    EXPECT_EQ(opened(kAuthBind, "LOG_PSWD"), sd::WalletService::kDemoLoginPassword);
    EXPECT_EQ(WalvexUserEntity::Instance().SESSIONID.value_or(""), wallet->sessionOf(kDemo));
    EXPECT_EQ(WalvexUserEntity::Instance().drwBal, "520.80");
}

TEST_F(MallMemberTest, BindScreenChecksAndRefusals) {
    choose(201);
    // An empty phone is refused before any request is made.
    ASSERT_TRUE(pressCodeButton());
    EXPECT_EQ(takeAlert(), notice("请填写手机号"));
    fill(VIPAccountHaveViewController::kAccount, kDemo);
    fill(VIPAccountHaveViewController::kCode, "12345");
    ASSERT_TRUE(tap("regesterBtnClick"));
    EXPECT_EQ(takeAlert(), notice("校验码为六位,请确认！"));
    fill(VIPAccountHaveViewController::kCode, kCode);
    fill(VIPAccountHaveViewController::kAccount, "1470000000");
    ASSERT_TRUE(tap("regesterBtnClick"));
    EXPECT_EQ(takeAlert(), notice("请输入正确的手机号格式"));
    fill(VIPAccountHaveViewController::kAccount, kDemo);
    fill(VIPAccountHaveViewController::kPassword, "abc12");
    ASSERT_TRUE(tap("regesterBtnClick"));
    EXPECT_EQ(takeAlert(), notice("请输入6-12位字母、数字、符号组合"));
    // Typing into the password field ended no editing yet of the code field: still refused.
    fill(VIPAccountHaveViewController::kPassword, "wallet88");
    auto* screen = static_cast<VIPAccountHaveViewController*>(top());
    // Setting textFieldBool false reaches the input-error notice without any request. It is set
    // true again so that the later submits pass the local checks.
    screen->textFieldBool = false;
    ASSERT_TRUE(tap("regesterBtnClick"));
    EXPECT_EQ(takeAlert(), notice("输入信息有误"));
    EXPECT_TRUE(operations().isEmpty());
    screen->textFieldBool = true;

    // A refused key request: RSPMSG when it comes, else repmsg.
    wallet->setReply(kQueryData, "MCA10009", "交易失败", {{"RSPMSG", "密钥服务暂停"}});
    ASSERT_TRUE(tap("regesterBtnClick"));
    settle();
    EXPECT_EQ(takeAlert(), notice("密钥服务暂停"));
    wallet->setFailure(kQueryData, "MCA10009", "系统繁忙");
    ASSERT_TRUE(tap("regesterBtnClick"));
    settle();
    EXPECT_EQ(takeAlert(), notice("系统繁忙"));
    // A wrong password or code: the service's message.
    ASSERT_TRUE(tap("regesterBtnClick"));
    settle();
    EXPECT_EQ(takeAlert(), notice("短信校验码错误"));
    wallet->setFault(kAuthBind, sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tap("regesterBtnClick"));
    settle();
    wallet->clearFaults();
    EXPECT_EQ(takeAlert(), notice("请检查您当前网络"));
    wallet->setFailure(kAuthBind, "MCA00002", "会话超时");
    ASSERT_TRUE(tap("regesterBtnClick"));
    settle();
    EXPECT_EQ(takeAlert(), "警告|操作超时,请重新登录|确定");
    EXPECT_EQ(top(), login);
}

} // namespace

namespace {

// The create form raises its view just enough to keep an edited field above the keyboard. The bind
// form never moves. A touch on the view, or the toolbar's done button, ends editing.
TEST_F(MallMemberTest, TheFormMakesRoomForTheKeyboardAndATouchOutsidePutsItAway) {
    choose(200);
    const QRectF rest = pf::frame(top()->view());
    ASSERT_TRUE(ui::type(view(VIPRegisterViewController::kName), "张三"));
    EXPECT_EQ(pf::frame(top()->view()), rest); // high enough already
    auto* code = field(VIPRegisterViewController::kCode);
    ASSERT_TRUE(ui::type(code, "1"));
    // This local shadows the fixture's top(), hence this->top() below. The value is measured
    // inside the view, so the view's own move does not change it.
    const double top = pf::convertPoint(QPointF(0, 0), code, this->top()->view()).y();
    // The expected origin is rest.y + 216 - (field top + field height + 64). The name field left
    // the frame at rest, so only fields low enough to fall under this bound move the view.
    EXPECT_EQ(pf::frame(this->top()->view()).y(), rest.y() + 216 - (top + pf::height(code) + 64));
    pf::endEditing(this->top()->view());
    settle();
    EXPECT_EQ(pf::frame(this->top()->view()), rest);

    nav->popViewController(false);
    choose(201);
    // The binding form's fields are all clear of the keyboard: it stays, its note in sight.
    ASSERT_TRUE(ui::type(view(VIPAccountHaveViewController::kCode), "1"));
    EXPECT_EQ(pf::frame(this->top()->view()), rest);
    pf::endEditing(this->top()->view());
    ASSERT_TRUE(ui::type(view(VIPAccountHaveViewController::kAccount), "138"));
    EXPECT_TRUE(field(VIPAccountHaveViewController::kAccount)->isFirstResponder());
    // A tap on the view itself, outside any field, ends the editing.
    ASSERT_TRUE(ui::tap(this->top()->view()));
    EXPECT_FALSE(field(VIPAccountHaveViewController::kAccount)->isFirstResponder());

    // The keyboard toolbar's "完成" puts it away as well, for the fields inside the form's panel.
    for (const int tag : {VIPAccountHaveViewController::kAccount, VIPAccountHaveViewController::kCode}) {
        ASSERT_TRUE(ui::type(view(tag), "1"));
        ASSERT_TRUE(ui::tap("keyboardToolbarDone")) << tag; // the editing field's, among one per field
        EXPECT_FALSE(field(tag)->isFirstResponder()) << tag;
    }
}

} // namespace

namespace {

// A countdown keeps running while another screen covers the bind form: after two seconds it reads
// 58, and three seconds later, back on the form, it reads 55. A press during the count sends
// nothing. A timeout on the code request or on the key query returns to login.
TEST_F(MallMemberTest, BindScreenCountsDownWhileAwayAndReturnsToTheSignInOnAnExpiredSession) {
    choose(201);
    fill(VIPAccountHaveViewController::kAccount, kDemo);
    ASSERT_TRUE(pressCodeButton());
    takeAlert();
    auto* bindScreen = top();
    auto* button = qobject_cast<pf::Button*>(view("_messageBtn"));
    advance(2);
    EXPECT_EQ(button->title(), "58S重新获取");
    nav->pushViewController(new WalvexBaseViewController, false);
    advance(3);
    nav->popViewController(false);
    runUntilIdle();
    ASSERT_EQ(top(), bindScreen);
    EXPECT_EQ(button->title(), "55S重新获取");
    ASSERT_TRUE(pressCodeButton());
    EXPECT_EQ(operations().count(kSendCode), 1);
    advance(55);
    EXPECT_EQ(button->title(), "获取校验码");

    for (const QString& operation : {kSendCode, kQueryData}) {
        SCOPED_TRACE(operation.toStdString());
        // The first timeout leaves login on top, so the second pass reopens the bind form and
        // fills the phone again.
        if (top() == login) {
            choose(201);
            fill(VIPAccountHaveViewController::kAccount, kDemo);
        }
        fill(VIPAccountHaveViewController::kPassword, sd::WalletService::kDemoLoginPassword);
        fill(VIPAccountHaveViewController::kCode, kCode);
        wallet->setFailure(operation, "MCA00002", "会话超时");
        if (operation == kSendCode) ASSERT_TRUE(pressCodeButton());
        else ASSERT_TRUE(tap("regesterBtnClick"));
        settle();
        EXPECT_EQ(takeAlert(), "警告|操作超时,请重新登录|确定");
        EXPECT_EQ(top(), login);
    }
}

} // namespace
