#include <QJsonDocument>
#include "AlertView.h"
#include "Button.h"
#include "NotificationCenter.h"
#include "TextField.h"
#include "Touch.h"
#include "ViewFrame.h"
#include "View.h"
#include "WalletScreenTest.h"
#include "WalvexAddCreditCardController.h"
#include "WalvexAddDebitCardController.h"
#include "WalvexBankListViewController.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexLoginController.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"

namespace {

// The two titles a form can be opened with: the tests use the first for binding a card and the
// second for paying an order, and the form's title, button text and agreement line follow from
// which one is given.
constexpr const char* kBind = "添加银行卡";
constexpr const char* kPay = "银行卡支付";

class CardFormTest : public WalletScreenTest {
protected:
    void SetUp() override {
        WalletScreenTest::SetUp();
        WalvexScreens::add("WalvexAddDebitCardController", [] { return new WalvexAddDebitCardController; });
        WalvexScreens::add("WalvexAddCreditCardController", [] { return new WalvexAddCreditCardController; });
        addStandIns({"WalvexPaySucceedController", "WalvexPayFailedViewController", "PayProtocolViewController"});
    }
    // The form reached as a user reaches it: login, bank list, then the bank of that row.
    WalvexAddCardController* openThroughBankList(const char* title, bool credit, int row) {
        showStack();
        push(new WalvexLoginController);
        auto* list = new WalvexBankListViewController;
        list->titleOfBank = QString::fromUtf8(title);
        list->payMoneyNum = "128.00";
        push(list);
        settle();
        // Index 1 selects the credit segment; it is switched only after the first settle, when the
        // list is on screen.
        if (credit) list->switchSegment(1);
        settle();
        list->chooseBank(row);
        settle();
        // Null when the screen on top after the choice is not a card form, which every caller
        // asserts against.
        return qobject_cast<WalvexAddCardController*>(top());
    }
    template <class Form> Form* openDirect(const char* title, const QString& bankNo) {
        // Set in the shared user entity before the form is built; the bank-match tests below rely
        // on this being the bank the form compares a card with.
        WalvexUserEntity::Instance().bankNo = bankNo;
        auto* form = new Form;
        form->titleOfBank = QString::fromUtf8(title);
        form->TheNameOfBank = "银行";
        form->payMoneyNum = "128.00";
        push(form);
        settle();
        return form;
    }
    // ASSERT_TRUE in this helper ends only the helper, not the calling test. The field name is
    // streamed so a failure names the missing field.
    static void set(const char* field, const QString& text) {
        auto* f = ui::find<pf::TextField>(field);
        ASSERT_TRUE(f) << field;
        f->setText(text);
    }
    void getCode() {
        ASSERT_TRUE(tapNamed(codeButton()));
        settle();
    }
    // The debit form names its code button captBtn and the credit form _send, so the lookup picks
    // whichever the shown form has.
    QString codeButton() const { return ui::find("captBtn") ? "captBtn" : "_send"; }
    // EXPECT rather than ASSERT because ASSERT cannot return a value. Alerts read as title,
    // message and buttons joined by '|', so a notice without a title starts with an empty part.
    // value(0) gives an empty string when no alert is up.
    QString submit() {
        EXPECT_TRUE(tapNamed("submitBtn"));
        settle();
        return ui::alerts().value(0);
    }
};

// Binding along the full user path. The identity fields come locked from the service, the code
// goes out through the session endpoint with USETYP 8, and the bind request carries debit card
// type 130001 with empty validity and CVN2.
TEST_F(CardFormTest, DebitCardIsBoundEndToEndAndTheOpenerOfTheBankListIsShownAgain) {
    signInDemo();
    auto* form = openThroughBankList(kBind, false, 0); // 中国工商银行, 102
    ASSERT_TRUE(qobject_cast<WalvexAddDebitCardController*>(form));
    EXPECT_EQ(form->title(), "添加储蓄卡");
    EXPECT_EQ(ui::text("bankName"), "中国工商银行");
    EXPECT_EQ(ui::text("submitBtn"), "提交");
    // The account's holder is fixed: identity and name come from the service, locked.
    EXPECT_EQ(ui::text("IDNum"), sd::WalletService::kDemoCertNo);
    EXPECT_EQ(ui::text("name"), sd::WalletService::kDemoName);
    EXPECT_FALSE(ui::find("IDNum")->isEnabled());

    set("cardNo", "6222020000000000001");
    set("phoneNum", "13800138000");
    getCode();
    EXPECT_EQ(takeAlert(), "校验码发送成功，请在1分钟内输入||确定");
    // Compare CountdownBlocksRepeatedCodes: paying uses the no-session endpoint with USETYP 10
    // instead.
    EXPECT_EQ(lastData("phonecodemob/sendphonecode").value("USETYP").toString(), "8");
    ASSERT_TRUE(ui::type("SMSNum", sd::WalletService::kSmsCode));
    EXPECT_EQ(submit(), "温馨提示|添加银行卡成功|确定");
    const QJsonObject bind = lastData("cardlistmob/bindquickcard");
    EXPECT_EQ(bind.value("CRDTYP").toString(), "130001");
    EXPECT_EQ(bind.value("BNKNO").toString(), "102");
    EXPECT_EQ(bind.value("CRDEXPDT").toString(), "");
    EXPECT_EQ(bind.value("CVN2").toString(), "");
    takeAlert();
    // Counted on the service side, so this checks the bind reached the wallet and not only that
    // the form showed success.
    EXPECT_EQ(wallet->boundCardIds(sd::WalletService::kDemoPhone).size(), 3);
    const auto& posted = pf::NotificationCenter::defaultCenter().posted();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().name, "BindCardSuccess");
    // The pop runs only after the success alert is taken, so another settle is needed before top()
    // is read.
    settle();
    EXPECT_TRUE(qobject_cast<WalvexLoginController*>(top())); // the screen below the bank list
}

// The validity is typed month first and sent year first: 0926 becomes CRDEXPDT 2609. The credit
// card type is 130002, and CVN2 goes as typed.
TEST_F(CardFormTest, CreditCardIsBoundWithItsValiditySentYearFirst) {
    signInDemo();
    auto* form = openThroughBankList(kBind, true, 0); // 招商银行, 308
    ASSERT_TRUE(qobject_cast<WalvexAddCreditCardController*>(form));
    EXPECT_EQ(form->title(), "添加信用卡");
    EXPECT_EQ(ui::find<pf::TextField>("cardNo")->placeholder(), "信用卡卡号");
    set("cardNo", "6225800000000001");
    set("cvn2", "123");
    set("date", "0926");
    set("phoneNum", "13800138000");
    getCode();
    takeAlert();
    set("SMSNum", sd::WalletService::kSmsCode);
    EXPECT_EQ(submit(), "温馨提示|添加银行卡成功|确定");
    const QJsonObject bind = lastData("cardlistmob/bindquickcard");
    EXPECT_EQ(bind.value("CRDTYP").toString(), "130002");
    EXPECT_EQ(bind.value("CRDEXPDT").toString(), "2609");
    EXPECT_EQ(bind.value("CVN2").toString(), "123");
    EXPECT_EQ(bind.value("ID_NO").toString(), sd::WalletService::kDemoCertNo);
    takeAlert();
    settle();
    EXPECT_TRUE(qobject_cast<WalvexLoginController*>(top()));
}

// With only root below the form, binding pops one screen rather than going back past a bank list.
TEST_F(CardFormTest, OnAShortStackBindingGoesOneBack) {
    signInDemo();
    showStack();
    openDirect<WalvexAddDebitCardController>(kBind, "102");
    set("cardNo", "6222020000000000002");
    set("phoneNum", "13800138000");
    getCode();
    takeAlert();
    set("SMSNum", sd::WalletService::kSmsCode);
    EXPECT_EQ(submit(), "温馨提示|添加银行卡成功|确定");
    takeAlert();
    settle();
    EXPECT_EQ(top(), root);
}

// The form's bank is 104 and the card's is 102, so submit stops on the mismatch notice and no bind
// request leaves.
TEST_F(CardFormTest, CardOfAnotherBankIsRefusedBeforeBinding) {
    signInDemo();
    showStack();
    openDirect<WalvexAddDebitCardController>(kBind, "104");
    set("cardNo", "6222020000000000003"); // a 102 card
    set("phoneNum", "13800138000");
    set("SMSNum", "246810");
    EXPECT_EQ(submit(), "您输入的卡号与银行名称不对应||确定");
    EXPECT_EQ(callsOf("cardlistmob/bindquickcard"), 0);
}

// Each step submits, expects the notice of the first unmet rule, then fills one more field, so the
// table order is the order of submit's checks. Phone example: empty gives the first phone notice;
// the 10-digit number set next gives the second; the 11-digit one lets the SMS rule speak. The
// 15-character ID set at the fourth step passes, since the next notice is about the date.
TEST_F(CardFormTest, SubmitChecksRunInOrder) {
    showStack();
    openDirect<WalvexAddCreditCardController>(kPay, "308");
    struct Case { const char* field; const char* value; const char* notice; } steps[] = {
        {"cardNo", "6225800000000001", "请输入银行卡号"},
        {"name", "王小明", "请输入持卡人姓名"},
        {"IDnum", "11010119900307425", "请输入持卡人身份证号"},
        {"IDnum", "110101900307425", "请输入正确的身份证号"}, // 17 characters before this
        {"date", "0926", "请输入四位有效期"},
        {"cvn2", "123", "请输入CVN2"},
        {"phoneNum", "1380013800", "请输入手机号"},
        {"phoneNum", "13800138000", "输入手机号有误"},
        {"SMSNum", "246810", "请输入短信校验码"},
    };
    for (const Case& step : steps) {
        EXPECT_EQ(submit(), QString(step.notice) + "||确定") << step.notice;
        // Cleared so the next submit reads its own alert, not this one.
        pf::AlertView::dismissAll();
        set(step.field, step.value);
    }
    set("date", "092");
    // Even with every other field valid, a three-character date fails the four-digit rule, so the
    // length check does not depend on earlier fields.
    EXPECT_EQ(submit(), "请输入四位有效期||确定");
    EXPECT_EQ(callsOf("consumemob/bankcardpay"), 0);
}

// Tapping proBtn unticks the agreement, so the binding form asks for it before anything else. The
// pay form hides the line and reports the flag as set, so paying never asks.
TEST_F(CardFormTest, UntickedAgreementIsAskedForFirstAndOnlyWhenBinding) {
    signInDemo();
    showStack();
    openDirect<WalvexAddDebitCardController>(kBind, "102");
    EXPECT_TRUE(pf::isShown(ui::find("agreementLine")));
    ASSERT_TRUE(tapNamed("proBtn"));
    EXPECT_EQ(submit(), "请同意澜钱包用户服务协议||确定");
    // A fresh stack for the pay form, so the checkSignInfo count below covers only what each form
    // did on appearing.
    closeStack();
    showStack();
    auto* form = openDirect<WalvexAddDebitCardController>(kPay, "102");
    EXPECT_EQ(form->title(), "储蓄卡支付");
    EXPECT_EQ(ui::text("submitBtn"), "确认支付");
    EXPECT_FALSE(pf::isShown(ui::find("agreementLine")));
    EXPECT_TRUE(form->protocolBool());
    EXPECT_EQ(callsOf("cardlistmob/checkSignInfo"), 1); // the binding form's only
}

TEST_F(CardFormTest, AgreementLinkOpensTheQuickPayAgreement) {
    showStack();
    auto* form = openDirect<WalvexAddDebitCardController>(kBind, "102");
    form->tapClick();
    runUntilIdle();
    ASSERT_EQ(top()->objectName(), "PayProtocolViewController");
    // The link is built from the service's base URL, so it points at the scripted service in
    // tests.
    EXPECT_EQ(top()->property("url").toString(), service.baseUrl() + "/zfpt/sjapp/372.jhtml");
}

// When paying, the debit form fills its identity field from the user entity and leaves it
// editable. The credit form's field, named IDnum, starts empty.
TEST_F(CardFormTest, DebitIdentityStartsAsTheUsersAndCreditDoesNot) {
    WalvexUserEntity::Instance().idCard = "110101199003074258";
    showStack();
    openDirect<WalvexAddDebitCardController>(kPay, "102");
    EXPECT_EQ(ui::text("IDNum"), "110101199003074258");
    EXPECT_TRUE(ui::find("IDNum")->isEnabled());
    closeStack();
    showStack();
    openDirect<WalvexAddCreditCardController>(kPay, "308");
    EXPECT_EQ(ui::text("IDnum"), "");
}

// After a successful send the button counts down from 60, once per second, and taps during the
// countdown send nothing. After one plus 59 seconds its text is back. A dropped request shows the
// network notice and starts no countdown, so the next success counts from 60 again.
TEST_F(CardFormTest, CountdownBlocksRepeatedCodesAndEndsAfterSixtySeconds) {
    showStack();
    openDirect<WalvexAddDebitCardController>(kPay, "102");
    set("phoneNum", "13800138000");
    getCode();
    EXPECT_EQ(takeAlert(), "校验码发送成功，请在1分钟内输入||确定");
    EXPECT_EQ(lastData("phonecodemob/sendphonecodeNoSession").value("USETYP").toString(), "10");
    // No SESSIONID is sent when paying without signing in.
    EXPECT_EQ(lastData("phonecodemob/sendphonecodeNoSession").value("SESSIONID").toString(), "");
    advance(1);
    EXPECT_EQ(ui::text("captBtn"), "59S重新获取");
    getCode();
    getCode();
    EXPECT_EQ(callsOf("phonecodemob/sendphonecodeNoSession"), 1);
    advance(59);
    EXPECT_EQ(ui::text("captBtn"), "获取校验码");
    // A repeated request lost on the way leaves the button usable.
    wallet->setFault("phonecodemob/sendphonecodeNoSession", sd::WalletService::Fault::Drop, -1);
    getCode();
    EXPECT_EQ(takeAlert(), "请检查您当前网络||确定");
    EXPECT_EQ(ui::text("captBtn"), "获取校验码");
    wallet->clearFaults();
    getCode();
    EXPECT_EQ(takeAlert(), "校验码发送成功，请在1分钟内输入||确定");
    advance(1);
    EXPECT_EQ(ui::text("captBtn"), "59S重新获取");
}

// Before sending a code, the credit form checks the date's month: empty, 13 and 00 all fail. A
// refusal by the service shows the service's own message and leaves the button ready, with no
// countdown.
TEST_F(CardFormTest, RefusedCodeResetsTheButtonAndCreditNeedsARealMonth) {
    showStack();
    openDirect<WalvexAddCreditCardController>(kPay, "308");
    set("phoneNum", "13800138000");
    for (const char* date : {"", "1326", "0026"}) {
        set("date", date);
        getCode();
        EXPECT_EQ(takeAlert(), "请输入正确的月份||确定") << date;
    }
    set("date", "1226");
    wallet->setFailure("phonecodemob/sendphonecodeNoSession", "MCA10009", "发送过于频繁");
    getCode();
    EXPECT_EQ(takeAlert(), "发送过于频繁||确定");
    advance(1);
    EXPECT_EQ(ui::text("_send"), "获取校验码");
    getCode();
    EXPECT_EQ(takeAlert(), "校验码发送成功，请在1分钟内输入||确定");
}

// Each case scripts the pay reply with a different ORDERSTATUS. 02 and 04 open the success screen
// with their messages, and 03 opens the failure screen with the header's repmsg as failStr. 05 and
// a missing status leave the form on top with the pending notice.
TEST_F(CardFormTest, PayRepliesLeadToTheResultScreenOfTheirState) {
    struct Case { const char* status; const char* screen; const char* message; } cases[] = {
        {"02", "WalvexPaySucceedController", "支付成功"},
        {"04", "WalvexPaySucceedController", "订单处理中..........."},
        {"03", "WalvexPayFailedViewController", nullptr},
        {"05", nullptr, nullptr},
        {nullptr, nullptr, nullptr},
    };
    WalvexUserEntity::Instance().ordNo = "O1";
    for (const Case& c : cases) {
        // PAYTXNNO becomes the result screen's payNo and LQBORDERNO its oderId.
        QJsonObject data{{"LQBORDERNO", "L1"}, {"PAYTXNNO", "P1"}};
        if (c.status) data.insert("ORDERSTATUS", c.status);
        const QJsonObject envelope{{"header", QJsonObject{{"repcd", "MCA00000"}, {"repmsg", "交易处理中"}}}, {"data", data}};
        // Cleared first so the previous case's reply cannot answer this one.
        service.clearScripts();
        service.script("POST", "/shopmobilepay/rest/consumemob/bankcardpay.dom",
                       sd::Reply::json(QJsonDocument(envelope).toJson()));
        showStack();
        auto* form = openDirect<WalvexAddDebitCardController>(kPay, "102");
        set("cardNo", "6222020000000000001");
        set("name", "王小明");
        set("IDNum", "110101199003074258");
        set("phoneNum", "13800138000");
        set("SMSNum", "246810");
        // Taken before branching; only the branch for an unknown state checks it.
        const QString alert = submit();
        if (c.screen) {
            ASSERT_EQ(top()->objectName(), c.screen) << c.status;
            EXPECT_EQ(top()->property("payNo").toString(), "P1");
            if (c.message) {
                EXPECT_EQ(top()->property("messageStr").toString(), c.message);
                EXPECT_EQ(top()->property("payNumStr").toString(), "128.00");
                EXPECT_EQ(top()->property("oderId").toString(), "L1");
            } else {
                EXPECT_EQ(top()->property("failStr").toString(), "交易处理中");
            }
        } else {
            EXPECT_EQ(top(), form);
            EXPECT_EQ(alert, "支付结果待确认，请勿重复支付||确定"); // an unknown state: the outcome is open
        }
        pf::AlertView::dismissAll();
        // Alerts are dismissed and the stack closed so each case starts from a fresh form.
        closeStack();
    }
}

// The session expires at two points: before the form opens, when its first request fails, and
// after it opens, when the card-type query at submit fails. Both show the time-out warning and pop
// back to the login screen.
TEST_F(CardFormTest, ExpiredSessionAtEachStepReturnsToTheLogin) {
    signInDemo();
    wallet->expireSessions();
    openThroughBankList(kBind, false, 0); // checkSignInfo on appearing
    EXPECT_EQ(takeAlert(), "警告|操作超时,请重新登录|确定");
    settle();
    EXPECT_TRUE(qobject_cast<WalvexLoginController*>(top()));
    closeStack();

    // The stack was closed above, so the second part signs in and opens the form anew.
    signInDemo();
    openThroughBankList(kBind, false, 0);
    wallet->expireSessions();
    set("cardNo", "6222020000000000001");
    set("phoneNum", "13800138000");
    set("SMSNum", "246810");
    EXPECT_EQ(submit(), "警告|操作超时,请重新登录|确定"); // the card type query
    takeAlert();
    settle();
    EXPECT_TRUE(qobject_cast<WalvexLoginController*>(top()));
}

// Typing past a limit drops the extra characters: 8 digits keep 6 for the SMS code, and 12 keep 11
// for the phone. A paste with a trailing space is cut to the limit rather than refused, and
// deleting still works at the limit. The identity field keeps 18.
TEST_F(CardFormTest, LengthLimitsCutBothFormsAlike) {
    for (const bool credit : {false, true}) {
        closeStack();
        showStack();
        if (credit) openDirect<WalvexAddCreditCardController>(kPay, "308");
        else openDirect<WalvexAddDebitCardController>(kPay, "102");
        ASSERT_TRUE(ui::type("SMSNum", "12345678"));
        ASSERT_TRUE(ui::type("phoneNum", "138001380001"));
        EXPECT_EQ(ui::text("SMSNum"), "123456") << credit;
        EXPECT_EQ(ui::text("phoneNum"), "13800138000") << credit;
        // A paste is cut, not refused; deleting is always possible.
        auto* phone = ui::find<pf::TextField>("phoneNum");
        phone->clear();
        phone->insertText("13800138000 ");
        EXPECT_EQ(phone->text(), "13800138000") << credit;
        phone->deleteBackward();
        EXPECT_EQ(phone->text(), "1380013800") << credit;
        auto* identity = ui::find<pf::TextField>(credit ? "IDnum" : "IDNum");
        identity->clear();
        identity->insertText("110101199003074258 ");
        EXPECT_EQ(identity->text(), "110101199003074258") << credit;
    }
    // After the loop the credit form is on top, the only one with cvn2 and date fields.
    pf::endEditing(top()->view()); // the form back in place, clear of the bar
    ASSERT_TRUE(ui::type("cvn2", "12345"));
    ASSERT_TRUE(ui::type("date", "092612"));
    // 12345 keeps 3 characters and 092612 keeps 4.
    EXPECT_EQ(ui::text("cvn2"), "123");
    EXPECT_EQ(ui::text("date"), "0926");
}

// The dialog is opened twice, by a tap and by a direct call, yet only one MMYYAlertView is among
// the view's children. knowBtn then closes it.
TEST_F(CardFormTest, ValidityDialogShowsOnceAndGoesOnKnow) {
    showStack();
    auto* form = openDirect<WalvexAddCreditCardController>(kPay, "308");
    ASSERT_TRUE(ui::tap("alertBtn"));
    form->alertBtnClick();
    runUntilIdle();
    int dialogs = 0;
    for (QWidget* child : pf::subviews(form->view())) dialogs += child->objectName() == "MMYYAlertView";
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(ui::tap("knowBtn"));
    runUntilIdle();
    EXPECT_FALSE(form->validityDialog());
}

// The validity note goes as a platform alert does: the second click of a double click on
// 知道了 is refused while it goes and never reaches 获取校验码 beneath.
TEST_F(CardFormTest, ADoubleClickOnKnowReachesNothingBeneath) {
    showStack();
    auto* form = openDirect<WalvexAddCreditCardController>(kPay, "308");
    ASSERT_TRUE(ui::tap("alertBtn"));
    runUntilIdle();
    ASSERT_TRUE(form->validityDialog());
    // Requests seen so far; if the second click reached the code button beneath, this count would
    // grow.
    const auto asked = wallet->received().size();
    EXPECT_TRUE(doubleClickWhileItMoves(ui::find("knowBtn")));
    settle();
    EXPECT_FALSE(form->validityDialog());
    EXPECT_EQ(wallet->received().size(), asked);
    EXPECT_EQ(ui::alerts(), QStringList());
}

// checkMonth accepts only 01 to 12 as the first two characters. changeStr puts the last two
// characters before the first two: 0926 becomes 2609 and 1a26 becomes 261a. Texts shorter than
// four, such as 0 and empty, come back unchanged.
TEST_F(CardFormTest, ValidityMonthAndOrder) {
    struct Case { const char* text; bool month; const char* sent; } cases[] = {
        {"0926", true, "2609"}, {"1226", true, "2612"}, {"0026", false, "2600"}, {"1326", false, "2613"},
        {"0", false, "0"},      {"", false, ""},        {"1a26", false, "261a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WalvexAddCardController::checkMonth(c.text), c.month) << c.text;
        EXPECT_EQ(WalvexAddCardController::changeStr(c.text), c.sent) << c.text;
    }
}

// An order is created through the service, then paid by debit card without signing in. SESSIONID
// carries the service's placeholder, and checkSignInfo is never called because no card is bound.
TEST_F(CardFormTest, OrderIsPaidByDebitCardWithoutBindingEndToEnd) {
    const auto order = call(WalvexBuildJsonString::getOrderWithLDTStr("amount=12800"), WalvexCatalogue::kToPay);
    ASSERT_TRUE(order);
    WalvexUserEntity::Instance().ordNo = order->value("ORDNO").toString();
    auto* form = openThroughBankList(kPay, false, 0); // 中国工商银行, 102
    ASSERT_TRUE(qobject_cast<WalvexAddDebitCardController*>(form));
    EXPECT_EQ(form->title(), "储蓄卡支付");
    set("cardNo", "6222020000000000001");
    set("name", "王小明");
    set("IDNum", "110101199003074258");
    set("phoneNum", "13900139000");
    getCode();
    takeAlert();
    set("SMSNum", sd::WalletService::kSmsCode);
    EXPECT_EQ(submit(), "");
    ASSERT_EQ(top()->objectName(), "WalvexPaySucceedController");
    EXPECT_EQ(top()->property("messageStr").toString(), "支付成功");
    EXPECT_EQ(top()->property("payNumStr").toString(), "128.00");
    EXPECT_EQ(top()->property("oderId").toString(), WalvexUserEntity::Instance().ordNo);
    const QJsonObject pay = lastData("consumemob/bankcardpay");
    EXPECT_EQ(pay.value("SESSIONID").toString(), sd::WalletService::kPlaceholder);
    EXPECT_EQ(pay.value("CRDTYP").toString(), "130001");
    EXPECT_EQ(pay.value("CARDHOLDER").toString(), "王小明");
    EXPECT_EQ(callsOf("cardlistmob/checkSignInfo"), 0);

    // Paying the same order again: the service refuses in its own words, which is what the
    // customer reads; no result follows from a refusal, whatever its code.
    nav->popViewController(false);
    // Popping the result screen returns to the form with its fields still filled, so submit sends
    // the same payment again.
    runUntilIdle();
    auto* again = top();
    EXPECT_EQ(submit(), "订单已支付||确定");
    EXPECT_EQ(top(), again);
}

// The service's bank number is compared with the form's 105 after one leading zero is dropped.
// 0105 becomes 105 and matches. 00105 becomes 0105 and does not. 105 with a trailing space is not
// trimmed, so it fails too. Only the 0105 case reaches binding, hence one bind call.
TEST_F(CardFormTest, BankMatchDropsOneLeadingZeroOnly) {
    signInDemo();
    showStack();
    openDirect<WalvexAddDebitCardController>(kBind, "105");
    set("cardNo", "6217000000000000001");
    set("phoneNum", "13800138000");
    set("SMSNum", "246810");
    for (const char* bank : {"00105", "105 ", "0105"}) {
        // Cleared so each loop round is answered by its own scripted bank number.
        service.clearScripts();
        const QJsonObject envelope{{"header", QJsonObject{{"repcd", "MCA00000"}, {"repmsg", ""}}},
                                   {"data", QJsonObject{{"BNK_NM", bank}}}};
        service.script("POST", "/shopmobilepay/rest/othermob/queryCardTypeByNo.dom",
                       sd::Reply::json(QJsonDocument(envelope).toJson()));
        const QString alert = submit();
        pf::AlertView::dismissAll();
        if (QString(bank) == "0105") EXPECT_NE(alert, "您输入的卡号与银行名称不对应||确定");
        else EXPECT_EQ(alert, "您输入的卡号与银行名称不对应||确定") << bank;
    }
    EXPECT_EQ(callsOf("cardlistmob/bindquickcard"), 1);
}

TEST_F(CardFormTest, FieldsLowDownMoveTheFormClearOfTheKeyboard) {
    showStack();
    auto* form = openDirect<WalvexAddDebitCardController>(kPay, "102");
    // The form's resting y position, taken before any field edits.
    const double resting = pf::y(form->view());
    auto* card = ui::find<pf::TextField>("cardNo"); // row at 63: 216 - (63 + 64 + 40) > 0
    card->becomeFirstResponder();
    runUntilIdle();
    EXPECT_EQ(pf::y(form->view()), resting);
    card->resignFirstResponder();
    auto* sms = ui::find<pf::TextField>("SMSNum"); // row at 223: 216 - (223 + 64 + 40) = -111
    sms->becomeFirstResponder();
    runUntilIdle();
    // The form moves up by the shortfall plus 64 more: 111 + 64 = 175 below resting.
    EXPECT_EQ(pf::y(form->view()), resting - 111 - 64);
    sms->resignFirstResponder();
    runUntilIdle();
    EXPECT_EQ(pf::y(form->view()), resting);
}

// Typing in the low SMS field lifts the form. Done on the toolbar resigns the field and puts the
// form back, and whyUntouchable returns an empty text when nothing blocks a tap on submit.
TEST_F(CardFormTest, KeyboardToolbarDonePutsTheKeyboardAwayAndTheSubmitBackInReach) {
    for (const bool credit : {false, true}) {
        closeStack();
        showStack();
        WalvexAddCardController* form = nullptr;
        if (credit) form = openDirect<WalvexAddCreditCardController>(kPay, "308");
        else form = openDirect<WalvexAddDebitCardController>(kPay, "102");
        const double resting = pf::y(form->view());
        ASSERT_TRUE(ui::type("SMSNum", "1"));
        EXPECT_LT(pf::y(form->view()), resting) << credit;
        ASSERT_TRUE(ui::tap("keyboardToolbarDone")) << credit; // the editing field's, among one per field
        runUntilIdle();
        EXPECT_FALSE(ui::find<pf::TextField>("SMSNum")->isFirstResponder()) << credit;
        EXPECT_EQ(pf::y(form->view()), resting) << credit;
        EXPECT_EQ(pf::Touch::whyUntouchable(ui::find("submitBtn")), QString()) << credit;
    }
}

} // namespace
