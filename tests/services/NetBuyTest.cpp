/*
 * Tests the online electricity purchase application: the form's validation and comparison rules,
 * the form page filled from the utility's record of a bound number, its submission and each answer
 * or failure of it, the agreement page, and the chooser that checks a number may apply before
 * presenting the form. NetBuyPageTest stores the bound numbers in SetUp and clears the requests,
 * so each test sees only the requests it causes. presentForm presents a Form for one bound number,
 * and settle lets a page's request end in a given failure, moving the clock past the time-out when
 * no answer comes. ChooserTest and NetBuyFromListsTest build on it to drive the chooser and the
 * customer-number lists.
 */
#include <QScopeGuard>
#include "AppDelegate.h"
#include "Button.h"
#include "FailureReply.h"
#include "QXApplyNetBuyElecDealViewController.h"
#include "QXApplyNetBuyElecQXViewController.h"
#include "QXNetApplyEleViewController.h"
#include "QXBoundConsRecords.h"
#include "QXConsBindingViewController.h"
#include "QXCustomerNumberPages.h"
#include "TableViewCell.h"
#include "View.h"
#include "QXPickerPanel.h"
#include "QXNetRequest.h"
#include "QXQxUserDAO.h"
#include "QXTool.h"
#include "QXWaitingOverlay.h"
#include "Touch.h"
#include "RecordingWebView.h"
#include "ServicesTestSupport.h"
#include "TextField.h"
#include "WebView.h"

using Form = QXApplyNetBuyElecQXViewController;

// firstFailure gives the message of the first entry that fails, or nullopt when all pass; the
// cases show 241 characters failing a 240 limit, an 11-character contact person failing a 10
// limit, a 15- or 18-digit ID passing while 16 or 17 digits fail, and a 41-character passport
// number failing a 40 limit.
TEST(NetBuyRules, ValidationOrderAndTexts) {
    const Form::Entries ok{"张伟", "中州市", "东城区", "南池子大街12号", "张伟", "13800138000", "居民身份证", "110101199001011234"};
    // Each case copies the valid entries and changes one field, so only that field's message can
    // come first.
    auto with = [&](auto change) { Form::Entries e = ok; change(e); return e; };
    // The name case runs twice: with changed false the message carries the doubled "用户" prefix,
    // with changed true it does not.
    const struct { Form::Entries e; bool changed; std::optional<QString> expected; } cases[] = {
        {ok, true, std::nullopt},
        {with([](auto& e) { e.consname = QString(241, 'a'); }), true, QStringLiteral("用户名称长度过长,应在1-240个字符间")},
        {with([](auto& e) { e.consname = QString(241, 'a'); }), false, QStringLiteral("用户用户名称长度过长,应在1-240个字符间")},
        {with([](auto& e) { e.city.clear(); }), true, QStringLiteral("请选择您用电所在城市")},
        {with([](auto& e) { e.country.clear(); }), true, QStringLiteral("请选择您用电所在区县")},
        {with([](auto& e) { e.address.clear(); }), true, QStringLiteral("请填写您的详细地址")},
        {with([](auto& e) { e.contactperson = "十一个字十一个字十一个"; }), true, QStringLiteral("联系人长度过长,应在1-10个字符间")},
        {with([](auto& e) { e.contactnumber = "12800138000"; }), true, QStringLiteral("联系电话有误")},
        {with([](auto& e) { e.contactnumber = "0371-62345678"; }), true, std::nullopt},
        {with([](auto& e) { e.contactnumber = "010-22345678"; }), true, std::nullopt},
        {with([](auto& e) { e.certtype.clear(); }), true, QStringLiteral("请选择您填写证件的类型")},
        {with([](auto& e) { e.certno = "110101900101123"; }), true, std::nullopt},
        {with([](auto& e) { e.certno = "11010119900101123"; }), true, QStringLiteral("您填写的身份证号有误")},
        {with([](auto& e) { e.certno = "1101011990010112"; }), true, QStringLiteral("您填写的身份证号有误")},
        {with([](auto& e) { e.certtype = "护照"; e.certno = QString(41, '1'); }), true,
         QStringLiteral("证件号码有误,号码长度应在1-40个字符间")},
    };
    for (const auto& c : cases) EXPECT_EQ(Form::firstFailure(c.e, c.changed), c.expected);
}

TEST(NetBuyRules, ComparisonWithThePrefilledRecord) {
    QXAppConsInform c;
    c.consname = "张伟"; c.city = "中州市"; c.country = "东城区"; c.address = "路"; c.contactperson = "";
    c.contactnumber = ""; c.certtype = "居民身份证"; c.certno = "1";
    const Form::Entries same{"张伟", "中州市", "东城区", "路", "", "13800138000", "居民身份证", "1"};
    // The account's phone stands in for the missing contact number.
    EXPECT_EQ(Form::compare(same, c, QString("13800138000")), std::make_pair(false, true));
    // With a different account phone the missing contact number no longer matches, so the entries
    // count as changed.
    EXPECT_TRUE(Form::compare(same, c, QString("13900000000")).first);
    // Neither: the contact number is not compared.
    EXPECT_EQ(Form::compare(same, c, std::nullopt), std::make_pair(false, true));
    c.contactperson.reset(); // no contact person at all: the empty field counts as changed
    EXPECT_TRUE(Form::compare(same, c, QString("13800138000")).first);
    // With no record at all the form always counts as changed.
    EXPECT_EQ(Form::compare(same, std::nullopt, std::nullopt).first, true);
}

// The alert shown whenever a submission's answer cannot be read or never comes.
const QString kOutcomeUnknown =
    QStringLiteral("提交结果未知：请在用户绑定列表中查看网上购电状态，或稍后再次提交（不会重复申请）");

class NetBuyPageTest : public ServicePagesTest {
protected:
    // Asking for the bindings stores them, so QXBoundConsRecords::load finds them later; clearing
    // the requests afterwards leaves each test's request list holding only its own requests.
    void SetUp() override {
        ServicePagesTest::SetUp();
        // The bound numbers as the service lists them, stored by the list request.
        QXQxUserDAO dao;
        Recorder r;
        dao.setDelegate(&r);
        dao.RequestBindings(sessionKey);
        await(r);
        service->clearRequests();
    }
    // Lets the page's request end in its failure: one that gets no answer meets its time-out.
    bool settle(pf::ViewController* page, sd::Failure failure, double timeout = QXNetRequest::kPostTimeout) {
        // The default is the POST time-out used by the form's submission; the chooser's GET check
        // passes its own. Running until idle before advancing lets the request's time-out start
        // before the clock moves.
        if (failure == sd::Failure::NoAnswer) {
            // The time-out's abort must not beat the request to the double.
            if (!waitUntil([&] { return service->unanswered() > unansweredSeen; })) return false;
            // Remembering the count makes the next NoAnswer settle wait for a newer unanswered
            // request rather than one it already saw.
            unansweredSeen = service->unanswered();
            runUntilIdle();
            advance(timeout + 1);
        }
        return awaitIdle(page);
    }
    int unansweredSeen = 0;
    // Opens the business list page first, then presents a new Form over the root page for the
    // bound record with this number; a number not bound records a failure and returns nullptr.
    Form* presentForm(const QString& consNo) {
        open<pf::ViewController>("id_QXBusinessListViewController");
        QXQxUserDAO dao;
        for (const QXUserConsRela& rec : QXBoundConsRecords::load(dao))
            if (rec.CONSNO() == consNo) {
                auto* form = new Form;
                form->setCurrentUser(rec);
                rootPage()->presentViewController(form, false);
                EXPECT_TRUE(awaitIdle(form));
                return form;
            }
        ADD_FAILURE() << "not bound: " << consNo.toStdString();
        return nullptr;
    }
    // Gives an empty map when nothing was filed, so value() on it yields empty strings instead of
    // failing.
    QXTextMap lastSubmission() const {
        return busi->netBuyApplications().isEmpty() ? QXTextMap() : busi->netBuyApplications().last().fields;
    }
};

TEST_F(NetBuyPageTest, PrefilledFormIsSubmittedAndClosesOnSuccess) {
    Form* form = presentForm(sd::AccountService::kPostpaidConsNo);
    ASSERT_TRUE(form);
    QStringList paths;
    for (const sd::Request& r : service->requests()) paths << r.path.mid(rest(QString()).size());
    // Opening the form sends exactly these three requests in this order: the number's customer
    // data, the code lists and the address list.
    EXPECT_EQ(paths, (QStringList{"newbusi/reqconsinfo/0101234567", "business/code/all", "business/addr/02/990000"}));
    EXPECT_EQ(ui::text("tf_city"), "中州市");
    EXPECT_EQ(ui::text("tf_contactnum"), "13800138000");
    EXPECT_EQ(ui::text("tf_tel"), "居民身份证");
    ASSERT_TRUE(ui::tap("btn_submit"));
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_EQ(alertsText(), "提示信息|申请网上购电成功|确定");
    // The names the form shows go out as their codes, and tel carries the account's phone.
    EXPECT_EQ(lastSubmission().value("city"), "990100");
    EXPECT_EQ(lastSubmission().value("township"), "99010101");
    EXPECT_EQ(lastSubmission().value("cert_no"), "110101199001011234");
    EXPECT_EQ(busi->netBuyApplications().last().tel, "13800138000");
    EXPECT_FALSE(rootPage()->presentedViewController());
}

TEST_F(NetBuyPageTest, ACityChoiceClearsTheCountyAndAnUntickedAgreementBlocks) {
    Form* form = presentForm(sd::AccountService::kPostpaidConsNo);
    ASSERT_TRUE(form);
    ASSERT_TRUE(ui::tap("btn_pick_certtype"));
    // The certificate picker opens at row 1; cancelling it leaves the field as it was.
    EXPECT_EQ(form->picker()->selectedRow(), 1);
    ASSERT_TRUE(ui::tap("btn_picker_cancel"));
    choose("btn_pick_city", 1);
    EXPECT_EQ(ui::text("tf_city"), "北岭市");
    EXPECT_EQ(ui::text("tf_country"), "");
    ASSERT_TRUE(ui::tap("btn_pick_county"));
    // Confirming the county picker without moving it takes its first row, filled for the newly
    // chosen city.
    ASSERT_TRUE(ui::tap("btn_picker_ok"));
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_EQ(ui::text("tf_country"), "岭南区");
    choose("btn_pick_town", 0);
    ASSERT_TRUE(ui::tap("btn_submit"));
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_EQ(lastSubmission().value("county"), "990201");
    EXPECT_EQ(lastSubmission().value("township"), "99020101");

    closeAlerts();
    form = presentForm(sd::AccountService::kPostpaidConsNo);
    auto* submit = ui::find<pf::Button>("btn_submit");
    // Each tap on the agreement mark flips whether submit is enabled.
    ASSERT_TRUE(ui::tap("img_yesnoimg"));
    EXPECT_FALSE(submit->isEnabled());
    ASSERT_TRUE(ui::tap("img_yesnoimg"));
    EXPECT_TRUE(submit->isEnabled());
}

TEST_F(NetBuyPageTest, ServiceAnswersToTheSubmission) {
    const struct { QByteArray reply; QString alert; } cases[] = {
        {"<response><result>parametererror</result></response>", "提示信息|申请网上购电出现错误|确定"},
        {"<response><result>consnonotbinded</result></response>", "提示信息|用户未绑定|确定"},
        {"<response><result>refused</result><info>资料不符</info></response>", "提示信息|资料不符|确定"},
        {"<response><result>refused</result></response>", "提示信息|申请网上购电出现异常|确定"},
        {"not xml", "提示信息|" + kOutcomeUnknown + "|确定"}, // an answer that does not read
    };
    // One form takes every answer in turn, one scripted reply per tap, and stays presented after
    // all of them.
    Form* form = presentForm(sd::AccountService::kPostpaidConsNo);
    ASSERT_TRUE(form);
    for (const auto& c : cases) {
        service->script("PUT", rest("newbusi/buyreq/{consno}"), sd::Reply::xml(c.reply), 1);
        ASSERT_TRUE(ui::tap("btn_submit"));
        ASSERT_TRUE(awaitIdle(form));
        EXPECT_EQ(alertsText(), c.alert) << c.reply.constData();
        closeAlerts();
    }
    EXPECT_EQ(rootPage()->presentedViewController(), form);
}

TEST_F(NetBuyPageTest, AnOldSessionLogsOutAndClosesWithoutAlert) {
    Form* form = presentForm(sd::AccountService::kPostpaidConsNo);
    ASSERT_TRUE(form);
    service->script("PUT", rest("newbusi/buyreq/{consno}"),
                    sd::Reply::xml("<response><result>sessionisold</result></response>"), 1);
    ASSERT_TRUE(ui::tap("btn_submit"));
    // The form is closed by the logout, so the test waits for the logout request instead of
    // awaiting the form.
    ASSERT_TRUE(waitUntil([this] { return !service->requestsTo(rest("logout")).isEmpty(); }));
    runUntilIdle();
    EXPECT_TRUE(alertsText().isEmpty());
    EXPECT_FALSE(rootPage()->presentedViewController());
    // The logout clears the stored user records and is sent with the session key in use.
    EXPECT_TRUE(QXQxUserDAO().resultSet().isEmpty());
    EXPECT_EQ(QString::fromUtf8(service->requestsTo(rest("logout")).first().header("session_key")), sessionKey);
}

TEST_F(NetBuyPageTest, WithoutTheUtilitysRecordTheChosenNumberAndOurProvinceAreSent) {
    service->script("GET", rest("newbusi/reqconsinfo/{consno}"),
                    sd::Reply::xml("<response><result>systemerror</result></response>"), 1);
    Form* form = presentForm(sd::AccountService::kPostpaidConsNo);
    ASSERT_TRUE(form);
    // The failed customer data leaves updateCons false and offers cancel or retry.
    EXPECT_FALSE(form->updateCons());
    EXPECT_EQ(alertsText(), "提示信息|数据加载失败，请重试|取消,重试");
    ASSERT_TRUE(ui::pressAlert(0)); // 取消: the form is filled in by hand
    ASSERT_TRUE(awaitIdle(form));
    fill("tf_detailaddress", "南池子大街12号");
    fill("tf_contactperson", "张伟");
    fill("tf_contactnum", "13800138000");
    fill("tf_cert_no", "110101199001011234");
    choose("btn_pick_city", 0);
    choose("btn_pick_county", 0);
    choose("btn_pick_town", 0);
    choose("btn_pick_certtype", 0);
    ASSERT_TRUE(ui::tap("btn_submit"));
    ASSERT_TRUE(awaitIdle(form));
    const sd::Request* put = last("newbusi/buyreq/");
    ASSERT_TRUE(put);
    // Without the utility's record the PUT still goes to the chosen number's path, and the
    // province is sent as 990000.
    EXPECT_EQ(put->path, rest("newbusi/buyreq/0101234567"));
    EXPECT_EQ(lastSubmission().value("province"), "990000");
    EXPECT_EQ(lastSubmission().value("township"), "99010101");
}

TEST_F(NetBuyPageTest, TheAgreementLoadsFromTheMobileSite) {
    int prepared = 0;
    // The hook counts each browser preparation; the scope guard clears it again so later tests are
    // not counted.
    pf::WebView::setPreparation([&prepared] { ++prepared; });
    const auto unprepare = qScopeGuard([] { pf::WebView::setPreparation({}); });
    Form* form = presentForm(sd::AccountService::kPostpaidConsNo);
    EXPECT_GT(prepared, 0) << "the browser is readied for the agreement";
    ASSERT_TRUE(ui::tap("btn_deal"));
    runUntilIdle();
    auto* deal = qobject_cast<QXApplyNetBuyElecDealViewController*>(form->presentedViewController());
    ASSERT_TRUE(deal);
    EXPECT_TRUE(QXApplyNetBuyElecDealViewController::agreementAddress().endsWith("/wxlh/xy.html"));
    ASSERT_TRUE(ui::tap("btn_dealback"));
    // advance(1) lets the agreement page's dismissal finish before the form is checked.
    advance(1);
    EXPECT_FALSE(form->presentedViewController());
}

// Customer data that does not come: the form says so and fills itself on a retry.
TEST_F(NetBuyPageTest, FailedCustomerDataIsOfferedAgain) {
    // Each failure gets a fresh form; the one scripted failure is used by the form's first load,
    // so its retry gets the normal reply and fills the city and certificate number.
    QList<std::pair<sd::Failure, sd::Reply>> failures;
    for (sd::Failure f : sd::allFailures()) failures.append({f, sd::failureReply(f)});
    failures.append({sd::Failure::Unreadable, sd::resultWord("systemerror")});
    open<pf::ViewController>("id_QXBusinessListViewController");
    QXQxUserDAO dao;
    const auto bound = QXBoundConsRecords::load(dao);
    ASSERT_FALSE(bound.isEmpty());
    for (const auto& [failure, reply] : failures) {
        SCOPED_TRACE(sd::failureName(failure));
        service->script("GET", rest("newbusi/reqconsinfo/{consno}"), reply, 1);
        auto* form = new Form;
        form->setCurrentUser(bound.first());
        rootPage()->presentViewController(form, false);
        ASSERT_TRUE(settle(form, failure));
        EXPECT_EQ(alertsText(), "提示信息|数据加载失败，请重试|取消,重试");
        EXPECT_EQ(ui::text("tf_city"), "");
        ASSERT_TRUE(ui::pressAlert(1));
        ASSERT_TRUE(awaitIdle(form));
        EXPECT_TRUE(alertsText().isEmpty());
        EXPECT_EQ(ui::text("tf_city"), "中州市");
        EXPECT_EQ(ui::text("tf_cert_no"), "110101199001011234");
        form->dismissViewController(false);
        runUntilIdle();
    }
}

// Certificate types that do not come: the form says so, and the empty choice asks again.
TEST_F(NetBuyPageTest, FailedCertificateTypesAreOfferedAgain) {
    // Each round dismisses the previous form before opening the next, and clears the requests at
    // its end so the NoAnswer wait sees only this round's code request.
    const QString offer = "提示信息|数据加载失败，请重试|取消,重试";
    Form* form = nullptr;
    for (sd::Failure f : sd::allFailures()) {
        SCOPED_TRACE(sd::failureName(f));
        service->script("GET", rest("business/code/all"), sd::failureReply(f), 1);
        if (form) form->dismissViewController(false);
        open<pf::ViewController>("id_QXBusinessListViewController");
        QXQxUserDAO dao;
        auto* next = new Form;
        next->setCurrentUser(QXBoundConsRecords::load(dao).first());
        rootPage()->presentViewController(next, false);
        form = next;
        if (f == sd::Failure::NoAnswer) {
            ASSERT_TRUE(waitUntil([&] { return !service->requestsTo(rest("business/code/all")).isEmpty(); }));
            runUntilIdle();
            advance(QXNetRequest::kPostTimeout + 1);
        }
        ASSERT_TRUE(awaitIdle(form));
        EXPECT_EQ(alertsText(), offer);
        ASSERT_TRUE(ui::pressAlert(0)); // 取消: the cities still come
        ASSERT_TRUE(awaitIdle(form));
        // Cancelling the failed types still lets the cities load and be chosen.
        choose("btn_pick_city", 0);
        EXPECT_EQ(ui::text("tf_city"), "中州市");
        ASSERT_TRUE(ui::tap("btn_pick_certtype"));
        // With no types loaded, the certificate picker does not open; the offer to load again
        // appears instead.
        EXPECT_FALSE(form->picker()->isShown());
        EXPECT_EQ(alertsText(), offer);
        ASSERT_TRUE(ui::pressAlert(1)); // 重试
        ASSERT_TRUE(awaitIdle(form));
        choose("btn_pick_certtype", 0);
        EXPECT_EQ(ui::text("tf_tel"), "居民身份证");
        service->clearRequests();
    }
}

// A submission that gets no usable answer says so; the form stays to be sent again.
// A submission without an answer that reads says its outcome is not known; the next tap asks
// the service whether the number may still apply before it sends again.
TEST_F(NetBuyPageTest, EveryFailedSubmissionIsAnswered) {
    // Every failure reads as an outcome not known. The number's status is support, so the next
    // tap's check lets the form send again.
    const QString unknown = "提示信息|" + kOutcomeUnknown + "|确定";
    const QHash<sd::Failure, QString> alerts{{sd::Failure::EmptyBody, unknown}, {sd::Failure::ErrorPage, unknown},
                                             {sd::Failure::Unreadable, unknown}, {sd::Failure::NoAnswer, unknown}};
    account->setRequestStatus(sd::AccountService::kPostpaidConsNo, "support");
    Form* form = presentForm(sd::AccountService::kPostpaidConsNo);
    ASSERT_TRUE(form);
    for (sd::Failure f : sd::allFailures()) {
        SCOPED_TRACE(sd::failureName(f));
        service->script("PUT", rest("newbusi/buyreq/{consno}"), sd::failureReply(f), 1);
        // Only PUTs are counted, since the eligibility check before each resend goes to the same
        // path as a GET.
        auto puts = [this] {
            qsizetype n = 0;
            for (const sd::Request& r : service->requestsTo(rest("newbusi/buyreq/"))) n += r.method == "PUT";
            return n;
        };
        const qsizetype before = puts();
        QString refused;
        ASSERT_TRUE(ui::tap("btn_submit"));
        // A second touch while the submission runs is refused, its reason written to refused.
        EXPECT_FALSE(pf::Touch::tap(ui::find("btn_submit"), &refused)) << "covered while the submission runs";
        ASSERT_TRUE(settle(form, f));
        EXPECT_EQ(puts(), before + 1);
        EXPECT_EQ(alertsText(), alerts.value(f));
        closeAlerts();
        EXPECT_EQ(rootPage()->presentedViewController(), form);
        // Once the alert is closed the button takes touches again; after all rounds nothing has
        // been filed.
        EXPECT_TRUE(pf::Touch::whyUntouchable(ui::find("btn_submit")).isEmpty());
    }
    EXPECT_TRUE(busi->netBuyApplications().isEmpty());
}

// The service files the application and the answer is lost: the retry (tapped twice) asks
// whether the number may still apply, reads that it may not (in the double's words or in
// another service's) and says the application was filed, sending nothing. One application
// at the service.
TEST_F(NetBuyPageTest, ASubmissionWhoseAnswerWasLostIsNotFiledAgain) {
    // A refusal worded as another service gives it, scripted for the check in the second round
    // only.
    const QByteArray otherWords = "<response><result>failed</result><info>该户号暂不能申请网上购电</info></response>";
    for (const bool doubleWords : {true, false}) {
        SCOPED_TRACE(doubleWords ? "the double's refusal" : "another service's refusal");
        account->setRequestStatus(sd::AccountService::kPostpaidConsNo, "support");
        Form* form = presentForm(sd::AccountService::kPostpaidConsNo);
        ASSERT_TRUE(form);
        const qsizetype filed = busi->netBuyApplications().size();
        const qsizetype calls = service->requestsTo(rest("newbusi/buyreq/")).size();
        // The double files the application but loses its answer, so the first submission ends in
        // no answer.
        busi->loseAnswer(sd::ServiceApplicationService::Call::NetBuy);
        ASSERT_TRUE(ui::tap("btn_submit"));
        ASSERT_TRUE(settle(form, sd::Failure::NoAnswer));
        EXPECT_EQ(alertsText(), "提示信息|" + kOutcomeUnknown + "|确定");
        closeAlerts();
        if (!doubleWords) service->script("GET", rest("newbusi/buyreq/{consno}"), sd::Reply::xml(otherWords), 1);
        QString covered;
        ASSERT_TRUE(ui::tap("btn_submit"));
        // The second touch meets the covered button and sends nothing, so only one check follows
        // the submission.
        pf::Touch::tap(ui::find("btn_submit"), &covered);
        ASSERT_TRUE(awaitIdle(form));
        EXPECT_EQ(alertsText(), "提示信息|网上购电申请已提交，请在用户绑定列表中查看办理状态|确定");
        closeAlerts();
        EXPECT_EQ(busi->netBuyApplications().size(), filed + 1);
        EXPECT_EQ(service->requestsTo(rest("newbusi/buyreq/")).size(), calls + 2); // the submission and one check
        EXPECT_EQ(rootPage()->presentedViewController(), form);
        form->dismissViewController(false);
        ASSERT_TRUE(awaitIdle(rootPage()));
    }
}

class ChooserTest : public NetBuyPageTest {
protected:
    QXNetApplyEleViewController* openChooser() {
        auto* page = open<QXNetApplyEleViewController>(QXNetApplyEleViewController::kIdentifier);
        EXPECT_TRUE(awaitIdle(page));
        return page;
    }
    // Calls the handler directly with a button whose tag is the row, as a row's own button would.
    void press(QXNetApplyEleViewController* page, int row) {
        pf::Button button;
        pf::setTag(&button, row);
        page->beforeNetApplyCharge(&button);
        EXPECT_TRUE(awaitIdle(page));
    }
};

// "sessionisold" on the eligibility check ends the session the one way, with no alert.
TEST_F(ChooserTest, AnExpiredSessionAtTheCheckLeadsToTheLoginPage) {
    // The check answers sessionisold: one logout, no alert, an empty session key and the login
    // page shown.
    auto* page = openChooser();
    ASSERT_FALSE(page->listData().isEmpty());
    service->script("GET", rest("newbusi/buyreq/{consno}"), sd::resultWord("sessionisold"), 1);
    press(page, 0);
    ASSERT_TRUE(waitUntil([this] { return loginPagesShown > 0; }));
    runUntilIdle();
    EXPECT_EQ(service->requestsTo(rest("logout")).size(), 1);
    EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
    EXPECT_TRUE(AppDelegate::App()->sessionKey().isEmpty());
}

TEST_F(ChooserTest, RefusalsAreShownAndAnAllowedNumberGetsTheForm) {
    auto* page = openChooser();
    ASSERT_EQ(page->listData().size(), 2);
    // Replies that do not read, lack a result or refuse without info give numbered messages; a
    // refusal with info shows that info.
    const struct { QByteArray reply; QString alert; } cases[] = {
        {"not xml", "信息提示|用户申请验证失败(1)|确定"},
        {"<response><x/></response>", "信息提示|用户申请验证失败(2)|确定"},
        {"<response><result>no</result></response>", "信息提示|用户申请验证失败(3)|确定"},
        {"<response><result>no</result><info>已开通</info></response>", "信息提示|已开通|确定"},
    };
    for (const auto& c : cases) {
        service->script("GET", rest("newbusi/buyreq/{consno}"), sd::Reply::xml(c.reply), 1);
        press(page, 0);
        EXPECT_EQ(alertsText(), c.alert);
        closeAlerts();
    }
    // A null sender gives (02), and row 5 of a two-row list gives (01).
    page->beforeNetApplyCharge(nullptr);
    EXPECT_EQ(alertsText(), "信息提示|获取绑定用户异常(02)|确定");
    closeAlerts();
    press(page, 5);
    EXPECT_EQ(alertsText(), "信息提示|获取绑定用户异常(01)|确定");
    closeAlerts();

    // An upper-case SUCCEED still allows the number, and the form comes up for row 0's number.
    service->script("GET", rest("newbusi/buyreq/{consno}"),
                    sd::Reply::xml("<response><result>SUCCEED</result></response>"), 1);
    press(page, 0);
    auto* form = qobject_cast<Form*>(page->presentedViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->currentUser()->CONSNO(), page->listData().at(0).CONSNO());
}

TEST_F(ChooserTest, EveryFailedCheckIsAnsweredAndTheButtonWorksAgain) {
    // No answer gives the network failure text; the others give the numbered check messages.
    const QHash<sd::Failure, QString> alerts{
        {sd::Failure::EmptyBody, "信息提示|用户申请验证失败(1)|确定"},
        {sd::Failure::ErrorPage, "信息提示|用户申请验证失败(2)|确定"},
        {sd::Failure::Unreadable, "信息提示|用户申请验证失败(1)|确定"},
        {sd::Failure::NoAnswer, QString("信息提示|%1|确定").arg(QXTool::kNetworkFailureText)}};
    auto* page = openChooser();
    ASSERT_EQ(page->listData().size(), 2);
    for (sd::Failure f : sd::allFailures()) {
        SCOPED_TRACE(sd::failureName(f));
        service->script("GET", rest("newbusi/buyreq/{consno}"), sd::failureReply(f), 1);
        pf::Button button;
        pf::setTag(&button, 0);
        page->beforeNetApplyCharge(&button);
        // The chooser's check is a GET, so it settles on the GET time-out.
        ASSERT_TRUE(settle(page, f, QXNetRequest::kGetTimeout));
        EXPECT_EQ(alertsText(), alerts.value(f));
        closeAlerts();
        // After each failure the waiting cover is gone and no form is presented, so the button can
        // be used again.
        EXPECT_FALSE(QXWaitingOverlay::isShown(page->view()));
        EXPECT_FALSE(page->presentedViewController());
    }
}

class NetBuyFromListsTest : public ChooserTest {
protected:
    void SetUp() override {
        ChooserTest::SetUp();
        // Binds two numbers to the demo phone, so each list shows both and a row can be picked by
        // number.
        account->setBound(sd::AccountService::kDemoPhone,
                          {sd::AccountService::kPostpaidConsNo, sd::AccountService::kFreeConsNo});
    }
    // The row's "申请" button of a customer number on the shown list.
    static pf::Button* applyButtonOf(const QString& consNo) {
        // Walks up from each shown apply button to its cell and returns the first whose lb_consno
        // text contains the number, or nullptr when none does.
        for (auto* b : ui::window()->findChildren<pf::Button*>(QStringLiteral("ApplyNetBuyElec"))) {
            QWidget* cell = b->parentWidget();
            while (cell && !qobject_cast<pf::TableViewCell*>(cell)) cell = cell->parentWidget();
            if (cell && pf::isShown(b) && ui::text(pf::viewWithName(cell, QStringLiteral("lb_consno"))).contains(consNo))
                return b;
        }
        return nullptr;
    }
};

TEST_F(NetBuyFromListsTest, TheChooserAndTheCustomerNumberListPresentTheSameForm) {
    auto* chooser = openChooser();
    pf::Button* apply = applyButtonOf(sd::AccountService::kFreeConsNo);
    ASSERT_TRUE(apply);
    ASSERT_TRUE(ui::tap(apply));
    ASSERT_TRUE(awaitIdle(chooser));
    auto* form = qobject_cast<Form*>(chooser->presentedViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->currentUser()->CONSNO(), sd::AccountService::kFreeConsNo);
    // The utility's data of this number fills the form.
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_TRUE(alertsText().isEmpty()) << alertsText().toStdString();
    EXPECT_EQ(ui::text("tf_consname"), "李秀英");
    EXPECT_EQ(ui::text("tf_country"), "朝阳区");
    EXPECT_EQ(ui::text("tf_contactnum"), "13600136000");

    // Registering the customer-number pages lets the binding list be opened through the hub.
    QXCustomerNumberPages::registerPages(AppDelegate::App()->hub());
    auto* list = open<QXConsBindingViewController>(QXConsBindingViewController::kIdentifier);
    ASSERT_TRUE(awaitIdle(list));
    apply = applyButtonOf(sd::AccountService::kFreeConsNo);
    ASSERT_TRUE(apply);
    ASSERT_TRUE(ui::tap(apply));
    ASSERT_TRUE(awaitIdle(list));
    form = qobject_cast<Form*>(list->presentedViewController());
    ASSERT_TRUE(form);
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_EQ(form->currentUser()->CONSNO(), sd::AccountService::kFreeConsNo);
    // Each form asks for the number's customer data once, so two forms make exactly two such
    // requests.
    EXPECT_TRUE(service->requestsTo(rest("newbusi/reqconsinfo/") + sd::AccountService::kFreeConsNo).size() == 2);
}
