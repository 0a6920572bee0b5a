/*
 * Drives the forgotten-password flow through its two screens against the fake wallet service. The
 * phone step asks for a code and checks it. The reset step then fetches a key via querydata and
 * sends the new password. The fixture helpers fill fields and tap named views, and settle() must
 * run after each tap so replies arrive before the alert or top controller is read. The tests check
 * the operations sent and their data, the countdown on the code button, local checks that send
 * nothing, and how refusals, dropped connections and expired sessions are shown.
 */
#include "AccountFlowTest.h"
#include "Button.h"
#include "PasswordTextField.h"
#include "TextField.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexForgetPasswordResetingController.h"
#include "WalvexForgetPasswordViewController.h"
#include "WalvexUserEntity.h"

namespace {

// Operation paths as the service records them, matched against operations() and lastData().
const QString kSendCode = "phonecodemob/sendphonecodeNoSession";
const QString kCheckCode = "phonecodemob/checkphonecodeNoSession";
const QString kQueryData = "othermob/querydata";
const QString kReset = "hxuserinfomob/resetlogpwd";
// The demo account the fake service already holds, so codes for it are accepted.
const QString kDemo = sd::WalletService::kDemoPhone;

// Alerts are read as title|message|button. A notice has an empty title, giving text||button, as
// opposed to the titled warning checked further down.
QString notice(const QString& text) { return text + "||确定"; }

class ForgetPasswordTest : public AccountFlowTest {
protected:
    // A fatal ASSERT in a void helper only returns from the helper, so the calling test carries on
    // after a failure here.
    void askCode(const QString& number) {
        auto* phone = qobject_cast<pf::TextField*>(view("phoneNumber"));
        phone->setText(number);
        ASSERT_TRUE(tap("_verifyMessage"));
        settle();
        ASSERT_EQ(takeAlert(), notice("短信校验码已发送，请查收"));
    }
    // Enters the service's known SMS code and taps next, but leaves any alert for the caller to
    // read.
    void checkCode() {
        qobject_cast<pf::TextField*>(view("_verify"))->setText(sd::WalletService::kSmsCode);
        ASSERT_TRUE(tap("verifyMessageBtnClick"));
        settle();
    }
    // Reaches the reset screen with the demo number. The screen is pushed only after an accepted
    // check whose reply carries a token, as the no-token case below shows.
    void toResetStep() {
        open<WalvexForgetPasswordViewController>();
        askCode(kDemo);
        checkCode();
        ASSERT_TRUE(qobject_cast<WalvexForgetPasswordResetingController*>(top()));
    }
    // Both fields are cleared first so text from an earlier case does not carry over. An empty
    // argument leaves its field blank so the empty check can be reached.
    void enter(const QString& first, const QString& second) {
        auto* step = qobject_cast<WalvexForgetPasswordResetingController*>(top());
        step->firstPW->clear();
        step->secondPW->clear();
        if (!first.isEmpty()) { ASSERT_TRUE(type("password", first)); }
        if (!second.isEmpty()) { ASSERT_TRUE(type("passwordRepeat", second)); }
        ASSERT_TRUE(tap("resettingLoginPassword"));
        settle();
    }
    pf::Button* codeButton() { return qobject_cast<pf::Button*>(view("_verifyMessage")); }
};

TEST_F(ForgetPasswordTest, AUserResetsTheLoginPasswordAndReturnsToTheSignIn) {
    toResetStep();
    EXPECT_EQ(top()->title(), "重置登录密码");
    enter("new123", "new123");
    EXPECT_EQ(takeAlert(), notice("重置密码成功"));
    EXPECT_EQ(top(), login);
    // A full reset makes four calls in order: send code, check code, fetch the key via querydata,
    // then reset.
    EXPECT_EQ(operations(), (QStringList{kSendCode, kCheckCode, kQueryData, kReset}));
    EXPECT_EQ(lastData(kSendCode).value("USETYP"), "2");
    EXPECT_EQ(lastData(kCheckCode).value("MSGPSW"), sd::WalletService::kSmsCode);
    EXPECT_EQ(lastData(kReset).value("MBL_NO"), kDemo);
    EXPECT_EQ(lastData(kReset).value("ID_NO"), "");
    // The token from the check reply is forwarded in the reset request.
    EXPECT_FALSE(lastData(kReset).value("TOKEN").toString().isEmpty());
    EXPECT_EQ(opened(kReset, "NEWLOGPSW"), "new123");
    // The service's stored password proves the reset took effect, not just that a request was
    // sent.
    EXPECT_EQ(wallet->loginPasswordOf(kDemo), "new123");
}

TEST_F(ForgetPasswordTest, TheNumberWhoseCodeWasCheckedIsTheNumberReset) {
    open<WalvexForgetPasswordViewController>();
    // A second account, made the way the registration makes it.
    const QString other = "13900000002";
    using B = WalvexBuildJsonString;
    // The second account is created with send code, check code and register, and each must return
    // the accepted code.
    ASSERT_EQ(call(B::registerMessageCodeWithMblno(other, "1", ""), WalvexCatalogue::kSendCodeNoSession)->value("repcd"),
              "MCA00000");
    ASSERT_EQ(call(B::getRegisterPhoneCodeJsonString(other, "1", sd::WalletService::kSmsCode, ""),
                   WalvexCatalogue::kCheckCodeNoSession)->value("repcd"), "MCA00000");
    ASSERT_EQ(call(*B::getRegisterJsonString(other, "", sealedPassword("old123"), sealedPassword("pay123"), "", "", ""),
                   WalvexCatalogue::kRegister)->value("repcd"), "MCA00000");
    // Clearing received makes lastData below refer only to this flow's requests.
    wallet->clearReceived();

    askCode(kDemo);
    // Sixty seconds end the countdown, so the code button can be tapped again for the other
    // number.
    advance(60);
    // A later code request for another number does not move the reset to it.
    askCode(other);
    // The field goes back to the demo number before the check, and the reset must follow the
    // checked number, not the one most recently sent a code.
    qobject_cast<pf::TextField*>(view("phoneNumber"))->setText(kDemo);
    checkCode();
    ASSERT_TRUE(qobject_cast<WalvexForgetPasswordResetingController*>(top()));
    EXPECT_EQ(lastData(kCheckCode).value("MBL_NO"), kDemo);
    enter("new123", "new123");
    EXPECT_EQ(takeAlert(), notice("重置密码成功"));
    EXPECT_EQ(lastData(kReset).value("MBL_NO"), kDemo);
    EXPECT_EQ(wallet->loginPasswordOf(kDemo), "new123");
    // The other account keeps its old password.
    EXPECT_EQ(wallet->loginPasswordOf(other), "old123");
}

TEST_F(ForgetPasswordTest, PhoneStepChecksAndCountsDown) {
    open<WalvexForgetPasswordViewController>();
    ASSERT_TRUE(tap("_verifyMessage"));
    // An empty number is refused locally.
    EXPECT_EQ(takeAlert(), notice("请输入手机号"));
    ASSERT_TRUE(type("phoneNumber", kDemo));
    // A further digit is not taken, so the field still holds exactly the demo number.
    ASSERT_TRUE(type("phoneNumber", "1"));
    EXPECT_EQ(ui::text(view("phoneNumber")), kDemo);
    // A ten-digit number is refused with its own notice, and a blank code is refused next. Neither
    // reaches the service, as the empty operations list confirms.
    qobject_cast<pf::TextField*>(view("phoneNumber"))->setText("1380013800");
    ASSERT_TRUE(tap("_verifyMessage"));
    EXPECT_EQ(takeAlert(), notice("手机号输入有误"));
    qobject_cast<pf::TextField*>(view("_verify"))->setText(" ");
    ASSERT_TRUE(tap("verifyMessageBtnClick"));
    EXPECT_EQ(takeAlert(), notice("请输入正确校验码"));
    EXPECT_TRUE(operations().isEmpty());

    askCode(kDemo);
    // Right after the send the button is disabled but still shows its idle title. The seconds
    // appear from the first tick.
    EXPECT_EQ(codeButton()->title(), "获取校验码");
    EXPECT_FALSE(codeButton()->isEnabled());
    advance(1);
    // Ticks count down from 59S to 1S, and the sixtieth second restores the idle title and enables
    // the button.
    EXPECT_EQ(codeButton()->title(), "59S重新获取");
    advance(58);
    EXPECT_EQ(codeButton()->title(), "1S重新获取");
    EXPECT_FALSE(codeButton()->isEnabled());
    advance(1);
    EXPECT_EQ(codeButton()->title(), "获取校验码");
    EXPECT_TRUE(codeButton()->isEnabled());

    // Leaving mid-countdown and coming back finds the button ready.
    askCode(kDemo);
    advance(10);
    checkCode();
    ASSERT_TRUE(qobject_cast<WalvexForgetPasswordResetingController*>(top()));
    nav->popViewController(false);
    runUntilIdle();
    // Coming back ten seconds into a countdown, the button is ready, and five more seconds must
    // not bring the ticks back.
    EXPECT_EQ(codeButton()->title(), "获取校验码");
    EXPECT_TRUE(codeButton()->isEnabled());
    advance(5);
    EXPECT_EQ(codeButton()->title(), "获取校验码");
}

TEST_F(ForgetPasswordTest, RefusalsAndTransportFailuresOfThePhoneStep) {
    open<WalvexForgetPasswordViewController>();
    qobject_cast<pf::TextField*>(view("phoneNumber"))->setText("13900000009");
    ASSERT_TRUE(tap("_verifyMessage"));
    settle();
    // An unknown number is refused by the service, and its message is shown as a notice.
    EXPECT_EQ(takeAlert(), notice("用户不存在"));
    // A dropped send shows the send step's network notice. The dropped check below shows a
    // differently worded one.
    wallet->setFault(kSendCode, sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tap("_verifyMessage"));
    settle();
    wallet->clearFaults();
    EXPECT_EQ(takeAlert(), notice("请检查网路"));

    // "下一步" without a code goes to the service all the same.
    qobject_cast<pf::TextField*>(view("phoneNumber"))->setText(kDemo);
    checkCode();
    EXPECT_EQ(takeAlert(), notice("短信校验码错误"));
    wallet->setFault(kCheckCode, sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tap("verifyMessageBtnClick"));
    settle();
    wallet->clearFaults();
    EXPECT_EQ(takeAlert(), notice("请检查您当前网络"));

    // A check answered without its token goes no further.
    askCode(kDemo);
    // The check is answered as accepted but with no members, so no token reaches the flow and the
    // phone screen stays on top.
    wallet->setReply(kCheckCode, "MCA00000", "交易成功", {});
    checkCode();
    EXPECT_EQ(takeAlert(), notice(WalvexForgetPasswordViewController::kNoToken));
    EXPECT_TRUE(qobject_cast<WalvexForgetPasswordViewController*>(top()));
}

TEST_F(ForgetPasswordTest, AnExpiredSessionReturnsToTheSignInFromEachRequest) {
    // Each of the three requests answers with the expired-session code in turn. Each must raise
    // the titled warning and return to the sign-in.
    for (const QString& operation : {kSendCode, kCheckCode, kReset}) {
        SCOPED_TRACE(operation.toStdString());
        // The reset is reached through the full flow first, so its failure is set only after
        // arriving on the reset screen.
        if (operation == kReset) {
            toResetStep();
            wallet->setFailure(operation, "MCA00002", "会话超时");
            enter("new123", "new123");
        } else {
            open<WalvexForgetPasswordViewController>();
            wallet->setFailure(operation, "MCA00002", "会话超时");
            if (operation == kSendCode) {
                qobject_cast<pf::TextField*>(view("phoneNumber"))->setText(kDemo);
                ASSERT_TRUE(tap("_verifyMessage"));
                settle();
            } else {
                checkCode();
            }
        }
        EXPECT_EQ(takeAlert(), "警告|操作超时,请重新登录|确定");
        EXPECT_EQ(top(), login);
    }
}

TEST_F(ForgetPasswordTest, NewPasswordStepChecksAndKeyRequestOutcomes) {
    toResetStep();
    wallet->clearReceived();
    struct Case { const char* first; const char* second; const char* notice; };
    // Local checks: empty repeat, letters only, digits only, too short, a symbol, and a mismatch.
    // Each must show its notice and send nothing.
    const Case cases[] = {
        {"new123", "", "登录密码不能为空"},
        {"abcdef", "abcdef", "登录密码由6-12位字符组成，必须包含字母和数字"},
        {"123456", "123456", "登录密码由6-12位字符组成，必须包含字母和数字"},
        {"ab12", "ab12", "登录密码由6-12位字符组成，必须包含字母和数字"},
        {"abc12!", "abc12!", "登录密码由6-12位字符组成，必须包含字母和数字"},
        {"abc123", "abc124", "请输入一致密码"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        enter(c.first, c.second);
        EXPECT_EQ(takeAlert(), notice(c.notice));
    }
    EXPECT_TRUE(operations().isEmpty());

    // querydata: "MCA00002" is only its message; a transport failure shows nothing.
    wallet->setFailure(kQueryData, "MCA00002", "会话超时");
    enter("new123", "new123");
    EXPECT_EQ(takeAlert(), notice("会话超时"));
    // Unlike the phone step, the expired-session code on querydata only shows its message, and the
    // reset screen stays on top.
    EXPECT_TRUE(qobject_cast<WalvexForgetPasswordResetingController*>(top()));
    wallet->setFault(kQueryData, sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tap("resettingLoginPassword"));
    settle();
    wallet->clearFaults();
    // A dropped querydata shows no alert at all.
    EXPECT_TRUE(ui::alerts().isEmpty());
    // An unusable key: no envelope, nothing sent.
    wallet->setReply(kQueryData, "MCA00000", "交易成功", {{"PUB_KEY", "00"}, {"SYS_DATA", "20260101000000"}});
    ASSERT_TRUE(tap("resettingLoginPassword"));
    settle();
    EXPECT_EQ(takeAlert(), notice("密码为空"));
    // Refused and failed resets.
    wallet->setFailure(kReset, "MCA10009", "系统繁忙");
    ASSERT_TRUE(tap("resettingLoginPassword"));
    settle();
    EXPECT_EQ(takeAlert(), notice("系统繁忙"));
    wallet->setFault(kReset, sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tap("resettingLoginPassword"));
    settle();
    wallet->clearFaults();
    EXPECT_EQ(takeAlert(), notice("请检查网路"));
    // None of the refused or dropped resets counts in operations(), and the stored password is
    // still the demo one.
    EXPECT_FALSE(operations().contains(kReset));
    EXPECT_EQ(wallet->loginPasswordOf(kDemo), sd::WalletService::kDemoLoginPassword);
}

TEST_F(ForgetPasswordTest, ResetStepWithoutATokenSendsNothing) {
    // Pushes the reset screen directly, so no check step supplied a token. The key is still
    // fetched through querydata, but the reset is stopped with the no-token notice.
    auto* step = new WalvexForgetPasswordResetingController;
    nav->pushViewController(step, false);
    runUntilIdle();
    WalvexUserEntity::Instance().userId = kDemo;
    enter("new123", "new123");
    EXPECT_EQ(takeAlert(), notice(WalvexForgetPasswordViewController::kNoToken));
    EXPECT_EQ(operations(), QStringList{kQueryData});
}

} // namespace
