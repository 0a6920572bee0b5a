/*
 * Walks the registration flow screen by screen against the wallet service double: phone number and
 * SMS code, login password, pay password, then the result screen. The fixture helpers build on
 * each other: toPayStep runs toPasswordStep, which runs askCode on the phone step, and each
 * asserts that it reached the next screen. The tests cover the order of checks made before any
 * request, the countdown on the code button and which number is sent. They also cover how
 * refusals, dropped connections, unusable keys and expired sessions are reported, and where each
 * leaves the stack.
 */
#include "AccountFlowTest.h"
#include "Button.h"
#include "NavigationBar.h"
#include "NavigationBarAppearance.h"
#include "PasswordTextField.h"
#include "ResultViewController.h"
#include "TextField.h"
#include "View.h"
#include "WalvexAddress.h"
#include "WalvexCatalogue.h"
#include "WalvexLook.h"
#include "WalvexRegisterSettingPasswordViewController.h"
#include "WalvexRegisterViewController.h"
#include "WalvexSettingPayPasswordViewController.h"
#include "WalvexUserEntity.h"

namespace {

const QString kNewPhone = "13900000001";
const QString kSendCode = "phonecodemob/sendphonecodeNoSession";
const QString kCheckCode = "phonecodemob/checkphonecodeNoSession";
const QString kCheckLoginId = "hxuserinfomob/checkLoginId";
const QString kQueryData = "othermob/querydata";
const QString kRegister = "hxuserinfomob/register";

// Alerts are read back as three parts joined by '|'; notice builds one with an empty first part
// and the 确定 button.
QString notice(const QString& text) { return text + "||确定"; }

class RegistrationTest : public AccountFlowTest {
protected:
    WalvexRegisterViewController* phoneStep() {
        auto* step = open<WalvexRegisterViewController>();
        return step;
    }
    // Number typed, code asked for and its notice closed.
    void askCode(const QString& number) {
        ASSERT_TRUE(type("phoneNumber", number));
        ASSERT_TRUE(tap("countDown"));
        settle();
        ASSERT_EQ(takeAlert(), notice("短信已发送，请注意查收"));
    }
    void toPasswordStep(const QString& number = kNewPhone) {
        phoneStep();
        askCode(number);
        ASSERT_TRUE(type("verifyField", sd::WalletService::kSmsCode));
        ASSERT_TRUE(tap("checkMessageCode"));
        settle();
        ASSERT_TRUE(qobject_cast<WalvexRegisterSettingPasswordViewController*>(top()));
    }
    void enterPasswords(const QString& first, const QString& second, const QString& button) {
        ASSERT_TRUE(type("firstPW", first));
        ASSERT_TRUE(type("secondPW", second));
        ASSERT_TRUE(tap(button));
        settle();
    }
    void toPayStep() {
        toPasswordStep();
        enterPasswords("abc123", "abc123", "submitPassword");
        ASSERT_TRUE(qobject_cast<WalvexSettingPayPasswordViewController*>(top()));
    }
    pf::Button* codeButton() { return qobject_cast<pf::Button*>(view("countDown")); }
};

TEST_F(RegistrationTest, ANewUserRegistersInItsStepsAndReturnsToTheSignIn) {
    toPayStep();
    enterPasswords("pay135", "pay135", "buttonClick");
    auto* result = qobject_cast<ResultViewController*>(top());
    ASSERT_TRUE(result);
    EXPECT_EQ(ui::text(view("_registerLabel")), "注册成功");

    // Six requests in order: code sent, number checked, code checked, one key request for each
    // password step, then the registration itself.
    EXPECT_EQ(operations(), (QStringList{kSendCode, kCheckLoginId, kCheckCode, kQueryData, kQueryData, kRegister}));
    EXPECT_EQ(lastData(kSendCode).value("USETYP"), "1");
    EXPECT_EQ(lastData(kRegister).value("USRID"), kNewPhone);
    // Each sealed field must open back to the password typed on its step.
    EXPECT_EQ(opened(kRegister, "LOG_PSWD"), "abc123");
    EXPECT_EQ(opened(kRegister, "PAY_PSWD"), "pay135");
    EXPECT_EQ(wallet->loginPasswordOf(kNewPhone), "abc123");
    // Only sealed passwords ever reach the entity.
    EXPECT_FALSE(WalvexUserEntity::Instance().loginPwd.contains("abc123"));

    // The accent tint is the wallet bar's alone.
    EXPECT_EQ(nav->navigationBar()->tintColor(), WalvexLook::primary());
    pf::NavigationController other(new WalvexBaseViewController);
    EXPECT_NE(other.navigationBar()->tintColor(), WalvexLook::primary());

    ASSERT_TRUE(tap("_finishBtn"));
    runUntilIdle();
    EXPECT_EQ(top(), login);
    EXPECT_EQ(nav->viewControllers().size(), 1);
}

// Each tap is checked before anything is sent: an empty number, a ten-digit number, the unticked
// agreement box, then no code asked for yet; operations stays empty through all of them.
TEST_F(RegistrationTest, PhoneStepChecksItsEntriesInOrder) {
    phoneStep();
    ASSERT_TRUE(tap("countDown"));
    EXPECT_EQ(takeAlert(), notice("请输入手机号"));
    ASSERT_TRUE(type("phoneNumber", "1390000000"));
    ASSERT_TRUE(tap("countDown"));
    EXPECT_EQ(takeAlert(), notice("手机号输入有误"));
    // No twelfth digit, no seventh code character.
    ASSERT_TRUE(type("phoneNumber", "12"));
    // The field already held the ten digits 1390000000, so of the typed 12 only the 1 fits, giving
    // the eleven digits 13900000001.
    EXPECT_EQ(ui::text(view("phoneNumber")), "13900000001");
    ASSERT_TRUE(type("verifyField", "1234567"));
    EXPECT_EQ(ui::text(view("verifyField")), "123456");

    ASSERT_TRUE(tap("choicebox"));
    ASSERT_TRUE(tap("checkMessageCode"));
    EXPECT_EQ(takeAlert(), "请同意澜钱包用户服务协议||确定");
    ASSERT_TRUE(tap("choicebox"));
    ASSERT_TRUE(tap("checkMessageCode"));
    EXPECT_EQ(takeAlert(), notice("请先获取短信校验码"));
    EXPECT_TRUE(operations().isEmpty());

    // A code request that fails for transport leaves no code to check.
    wallet->setFault(kSendCode, sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tap("countDown"));
    settle();
    wallet->clearFaults();
    EXPECT_EQ(takeAlert(), notice("请检查您当前网络"));
    ASSERT_TRUE(tap("checkMessageCode"));
    EXPECT_EQ(takeAlert(), notice("请先获取短信校验码"));

    ASSERT_TRUE(tap("countDown"));
    settle();
    takeAlert();
    // A code of one space is refused with the empty-code notice even though a code was asked for,
    // so a blank code counts as empty.
    qobject_cast<pf::TextField*>(view("verifyField"))->setText(" ");
    ASSERT_TRUE(tap("checkMessageCode"));
    EXPECT_EQ(takeAlert(), notice("校验码不能为空"));
}

// The countdown moves in whole ticks of the test clock. One tick after the notice the title shows
// 59 and the button is disabled, 59 more ticks reach 0, and the next tick restores the enabled
// button.
TEST_F(RegistrationTest, CountdownRunsOnTheClockAndStopsWhenTheStepIsLeft) {
    phoneStep();
    askCode(kNewPhone);
    EXPECT_EQ(codeButton()->title(), "获取校验码");
    EXPECT_TRUE(codeButton()->isEnabled());
    advance(1);
    EXPECT_EQ(codeButton()->title(), "59S重新获取");
    EXPECT_FALSE(codeButton()->isEnabled());
    advance(59);
    EXPECT_EQ(codeButton()->title(), "0S重新获取");
    advance(1);
    EXPECT_EQ(codeButton()->title(), "获取校验码");
    EXPECT_TRUE(codeButton()->isEnabled());

    // A new code restarts the count; the agreement page over the step stops it.
    ASSERT_TRUE(tap("countDown"));
    settle();
    takeAlert();
    // A second request restarts from 60, so five ticks later the title shows 55.
    advance(5);
    EXPECT_EQ(codeButton()->title(), "55S重新获取");
    auto* step = top();
    ASSERT_TRUE(tap("buttonClick"));
    runUntilIdle();
    ASSERT_NE(top(), step);
    EXPECT_EQ(top()->property("url").toString(), WalvexAddress::agreementBase() + "zfpt/sjapp/373.jhtml");
    // Leaving the step for the agreement page stopped the count, so on return the button is ready
    // and ten more ticks change nothing.
    nav->popViewController(false);
    runUntilIdle();
    EXPECT_EQ(codeButton()->title(), "获取校验码");
    EXPECT_TRUE(codeButton()->isEnabled());
    advance(10);
    EXPECT_EQ(codeButton()->title(), "获取校验码");
    // The code already received still goes on.
    ASSERT_TRUE(type("verifyField", sd::WalletService::kSmsCode));
    ASSERT_TRUE(tap("checkMessageCode"));
    settle();
    EXPECT_TRUE(qobject_cast<WalvexRegisterSettingPasswordViewController*>(top()));
}

TEST_F(RegistrationTest, TheNumberTheCodeWentToIsTheOneCheckedAndRegistered) {
    phoneStep();
    askCode(kNewPhone);
    // Changed afterwards to a number that already has an account: still the first is used.
    auto* phone = qobject_cast<pf::TextField*>(view("phoneNumber"));
    phone->setText(sd::WalletService::kDemoPhone);
    ASSERT_TRUE(type("verifyField", sd::WalletService::kSmsCode));
    ASSERT_TRUE(tap("checkMessageCode"));
    settle();
    EXPECT_EQ(lastData(kCheckLoginId).value("MBL_NO"), kNewPhone);
    EXPECT_EQ(lastData(kCheckCode).value("MBL_NO"), kNewPhone);
    EXPECT_TRUE(qobject_cast<WalvexRegisterSettingPasswordViewController*>(top()));
}

TEST_F(RegistrationTest, ARegisteredNumberIsRefusedWithTheFixedText) {
    phoneStep();
    // The demo phone already has an account, yet the code request succeeds; the refusal comes only
    // when the code is submitted.
    askCode(sd::WalletService::kDemoPhone);
    advance(3);
    ASSERT_TRUE(type("verifyField", sd::WalletService::kSmsCode));
    ASSERT_TRUE(tap("checkMessageCode"));
    settle();
    EXPECT_EQ(takeAlert(), notice("此手机号码已注册，请使用其它手机号码进行注册"));
    // The refusal stops the countdown started three ticks earlier and sets the title 点击获取, which
    // five more ticks leave unchanged.
    EXPECT_EQ(codeButton()->title(), "点击获取");
    EXPECT_TRUE(codeButton()->isEnabled());
    advance(5);
    EXPECT_EQ(codeButton()->title(), "点击获取");

    wallet->setFault(kCheckLoginId, sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tap("checkMessageCode"));
    settle();
    wallet->clearFaults();
    EXPECT_EQ(takeAlert(), notice("检查当前网络"));

    // A wrong code: the service's message, the button ready again.
    ASSERT_TRUE(tap("countDown"));
    settle();
    takeAlert();
    // The account check is made to answer MCA00000 so that the wrong code 111111 reaches the code
    // check and its refusal is shown.
    wallet->setFailure(kCheckLoginId, "MCA00000", "交易成功");
    qobject_cast<pf::TextField*>(view("verifyField"))->setText("111111");
    ASSERT_TRUE(tap("checkMessageCode"));
    settle();
    EXPECT_EQ(takeAlert(), notice("短信校验码错误"));
    EXPECT_EQ(codeButton()->title(), "点击获取");
}

struct ExpiredCase {
    const char* operation;
    int step; // 0 phone step (code request), 1 phone step (next), 2 phone step (code check)
};

TEST_F(RegistrationTest, AnExpiredSessionOnThePhoneStepReturnsToTheSignIn) {
    // For each phone-step request, an expired-session code brings back the fixed warning and
    // returns to the existing sign-in screen. The send-code case sets the failure before its only
    // request; the others first get a real code.
    for (const QString& operation : {kSendCode, kCheckLoginId, kCheckCode}) {
        SCOPED_TRACE(operation.toStdString());
        phoneStep();
        if (operation != kSendCode) askCode(kNewPhone);
        wallet->setFailure(operation, "MCA00002", "会话超时");
        if (operation == kSendCode) {
            ASSERT_TRUE(type("phoneNumber", kNewPhone));
            ASSERT_TRUE(tap("countDown"));
        } else {
            ASSERT_TRUE(type("verifyField", sd::WalletService::kSmsCode));
            ASSERT_TRUE(tap("checkMessageCode"));
        }
        settle();
        EXPECT_EQ(takeAlert(), "警告|操作超时,请重新登录|确定");
        EXPECT_EQ(top(), login);
    }
}

// Each case is refused locally with its own notice before any request: an empty first or second
// box, letters only, digits only, five characters, then two entries that differ. clearReceived
// first drops the earlier steps' requests so that operations shows only this step's.
TEST_F(RegistrationTest, PasswordStepsCheckBeforeAnythingIsSent) {
    toPasswordStep();
    wallet->clearReceived();
    struct Case { const char* first; const char* second; const char* notice; };
    const Case cases[] = {
        {"", "abc123", "登录密码不能为空"},
        {"abc123", "", "登录密码不能为空"},
        {"abcdef", "abcdef", "登录密码由6-12位字符组成，必须包含字母和数字"},
        {"123456", "123456", "登录密码由6-12位字符组成，必须包含字母和数字"},
        {"abc12", "abc12", "登录密码由6-12位字符组成，必须包含字母和数字"},
        {"abc123", "abc124", "请输入一致密码"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        auto* step = qobject_cast<WalvexRegisterSettingPasswordViewController*>(top());
        // The fields are cleared every round because the empty cases type nothing and would
        // otherwise keep the last entry.
        step->firstPW->clear();
        step->secondPW->clear();
        if (*c.first) { ASSERT_TRUE(type("firstPW", c.first)); }
        if (*c.second) { ASSERT_TRUE(type("secondPW", c.second)); }
        ASSERT_TRUE(tap("submitPassword"));
        EXPECT_EQ(takeAlert(), notice(c.notice));
    }
    // No thirteenth character.
    ASSERT_TRUE(ui::type(view("firstPW"), "abcdefghijk12"));
    EXPECT_EQ(ui::text(view("firstPW")).size(), 12);
    EXPECT_TRUE(operations().isEmpty());

    // The pay step speaks of the pay password.
    nav->pushViewController(new WalvexSettingPayPasswordViewController, false);
    runUntilIdle();
    ASSERT_TRUE(tap("buttonClick"));
    EXPECT_EQ(takeAlert(), notice("支付密码不能为空"));
    ASSERT_TRUE(type("firstPW", "abcdef"));
    ASSERT_TRUE(type("secondPW", "abcdef"));
    ASSERT_TRUE(tap("buttonClick"));
    EXPECT_EQ(takeAlert(), notice("支付密码由6-12位字符组成，必须包含字母和数字"));
    EXPECT_TRUE(operations().isEmpty());
}

// Fails the key request three ways on the login-password step and twice on the pay step. A refusal
// shows the service's own message and a drop shows the network notice. A key that cannot be sealed
// under shows a fixed notice and keeps the step, with no password stored on the entity and no
// registration sent.
TEST_F(RegistrationTest, KeyRequestRefusalsAndUnusableKeysSendNothingFurther) {
    toPasswordStep();
    wallet->setFailure(kQueryData, "MCA00002", "会话超时");
    enterPasswords("abc123", "abc123", "submitPassword");
    EXPECT_EQ(takeAlert(), notice("会话超时"));
    EXPECT_TRUE(qobject_cast<WalvexRegisterSettingPasswordViewController*>(top()));

    wallet->setFault(kQueryData, sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tap("submitPassword"));
    settle();
    wallet->clearFaults();
    EXPECT_EQ(takeAlert(), notice("请检查您当前网络"));

    // A key the field cannot seal for: nothing leaves without its envelope.
    wallet->setReply(kQueryData, "MCA00000", "交易成功", {{"PUB_KEY", "zz"}, {"SYS_DATA", "20260101000000"}});
    ASSERT_TRUE(tap("submitPassword"));
    settle();
    EXPECT_EQ(takeAlert(), notice("密码为空"));
    EXPECT_TRUE(qobject_cast<WalvexRegisterSettingPasswordViewController*>(top()));
    EXPECT_TRUE(WalvexUserEntity::Instance().loginPwd.isEmpty());

    // The same entries submitted again now pass, reaching the pay step, where the drop and the
    // unusable key are repeated.
    ASSERT_TRUE(tap("submitPassword"));
    settle();
    ASSERT_TRUE(qobject_cast<WalvexSettingPayPasswordViewController*>(top()));
    wallet->setFault(kQueryData, sd::WalletService::Fault::Drop, -1);
    enterPasswords("pay135", "pay135", "buttonClick");
    wallet->clearFaults();
    EXPECT_EQ(takeAlert(), notice("请检查您当前网络"));
    auto* payStep = qobject_cast<WalvexSettingPayPasswordViewController*>(top());
    // The fields are cleared before retyping because typing adds to what a field already holds, as
    // the phone field showed.
    payStep->firstPW->clear();
    payStep->secondPW->clear();
    wallet->setReply(kQueryData, "MCA00000", "交易成功", {{"PUB_KEY", "zz"}, {"SYS_DATA", "20260101000000"}});
    enterPasswords("pay135", "pay135", "buttonClick");
    EXPECT_EQ(takeAlert(), notice("密码为空"));
    EXPECT_FALSE(operations().contains(kRegister));
}

TEST_F(RegistrationTest, RegistrationRefusalsAndAnExpiredSessionPushANewSignIn) {
    toPayStep();
    wallet->setFailure(kRegister, "MCA10009", "系统繁忙");
    enterPasswords("pay135", "pay135", "buttonClick");
    EXPECT_EQ(takeAlert(), notice("系统繁忙"));
    wallet->setFault(kRegister, sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tap("buttonClick"));
    settle();
    wallet->clearFaults();
    EXPECT_EQ(takeAlert(), notice("请检查您当前网络"));

    const int depth = nav->viewControllers().size();
    wallet->setFailure(kRegister, "MCA00002", "会话超时");
    ASSERT_TRUE(tap("buttonClick"));
    settle();
    EXPECT_EQ(takeAlert(), "温馨提示|操作超时，请重新登录|确定");
    EXPECT_EQ(nav->viewControllers().size(), depth + 1);
    EXPECT_TRUE(dynamic_cast<LoginStandIn*>(top()));
    EXPECT_NE(top(), login);
}

// A result screen whose resultStr is not a success leaves the label empty and does not tint the
// bar; its back button still returns to the sign-in screen.
TEST_F(RegistrationTest, ResultScreenWithoutSuccessShowsNothingAndLeavesTheBar) {
    auto* result = new ResultViewController;
    result->setProperty("resultStr", "失败");
    nav->pushViewController(result, false);
    runUntilIdle();
    EXPECT_EQ(ui::text(view("_registerLabel")), "");
    EXPECT_NE(nav->navigationBar()->tintColor(), WalvexLook::primary());
    ASSERT_TRUE(ui::tap(pf::findView(window.get(), "resultBack")));
    runUntilIdle();
    EXPECT_EQ(top(), login);
}

} // namespace
