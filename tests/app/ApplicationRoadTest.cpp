#include "CustomerRoadTest.h"
#include "QXBusiAcceotViewController.h"
#include "QXBusiList2ViewController.h"
#include "QXNetRequest.h"
#include "ServiceApplicationService.h"
#include "Touch.h"

// A service application on the customer's road (start page, sign-in, "我的用电", the
// application list, "申请"), with the service filing it and its answer lost before the
// time-out: the customer reads that the outcome is not known, taps 提交 again, and the
// service holds one application with its photograph, listed once.
class ApplicationRoadTest : public CustomerRoadTest {
protected:
    void choose(const char* button, int row) {
        ASSERT_TRUE(ui::tap(shown(QString::fromLatin1(button))));
        ASSERT_TRUE(ui::pickRow(row));
        ASSERT_TRUE(ui::tap(shown("btn_picker_ok")));
        idle();
    }
    // 提交, tapped twice before anything came back.
    void submitTwice() {
        QWidget* submit = shown("btn_lastsubmit");
        ASSERT_TRUE(ui::tap(submit));
        QString why;
        EXPECT_FALSE(pf::Touch::tap(submit, &why)) << "a second submission while the first is under way";
    }
    // From the application list: "申请", the entries, the photograph from the camera.
    QXBusiAcceotViewController* fillNewForm() {
        EXPECT_TRUE(ui::tap(shown("btn_apply")));
        idle();
        auto* form = qobject_cast<QXBusiAcceotViewController*>(root());
        if (!form) return nullptr;
        for (const char* button : {"btn_busitype", "btn_constype", "btn_certtype", "btn_city", "btn_county", "btn_township"})
            choose(button, 0);
        EXPECT_TRUE(ui::type("txtContactName", "王建国"));
        EXPECT_TRUE(ui::type("txtelec_addr", "南池子大街12号"));
        EXPECT_TRUE(ui::type("txtCertNo", "110101199001011234"));
        EXPECT_TRUE(ui::tap(shown("productImage")));
        EXPECT_TRUE(ui::pressAlert(1)); // the camera
        runUntilIdle();
        EXPECT_TRUE(form->isImageChanged());
        return form;
    }
    void lostSaveThenSubmitAgain(bool reopened);
};

void ApplicationRoadTest::lostSaveThenSubmitAgain(bool reopened) {
    auto* busi = service->findChild<sd::ServiceApplicationService*>();
    ASSERT_TRUE(busi);
    start();
    signIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
    ASSERT_TRUE(openTile<pf::ViewController>("btn_applyuseelec"));
    ASSERT_TRUE(ui::tap(shown("btn_busiapply")));
    idle();
    ASSERT_TRUE(qobject_cast<QXBusiList2ViewController*>(root()));
    ASSERT_TRUE(fillNewForm());

    busi->loseAnswer(sd::ServiceApplicationService::Call::Save);
    const int held = service->unanswered();
    submitTwice();
    ASSERT_TRUE(waitUntil([&] { return service->unanswered() > held; }));
    runUntilIdle();
    advance(QXNetRequest::kPostTimeout + 1);
    idle();
    EXPECT_EQ(ui::alerts(),
              QStringList{"提示信息|提交结果未知：请在申请列表中查看，或稍后再次提交（不会重复申请）|确定"});
    ASSERT_TRUE(ui::pressAlert(0));
    if (reopened) {
        back();
        idle();
        ASSERT_TRUE(qobject_cast<QXBusiList2ViewController*>(root()));
        ASSERT_TRUE(ui::tap(shown("btn_apply")));
        idle();
        ASSERT_TRUE(qobject_cast<QXBusiAcceotViewController*>(root()));
        // The open application as it was saved, and that its outcome is being checked.
        EXPECT_EQ(ui::text("txtContactName"), "王建国");
        EXPECT_EQ(ui::text("btn_township"), "东华门街道");
        EXPECT_EQ(ui::text("lb_opensubmission"), "上次提交的申请结果正在核实：点击提交将先查询，不会重复申请");
    }

    submitTwice();
    idle();
    EXPECT_EQ(ui::alerts(), QStringList{"提示信息|提交成功，请返回！|确定"});
    ASSERT_TRUE(ui::pressAlert(0));
    const auto& saved = busi->applications(sd::AccountService::kDemoPhone);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().fields.value("cons_name"), "王建国");
    EXPECT_FALSE(saved.first().picture.isEmpty());
    EXPECT_EQ(service->requestsTo(sd::AccountService::kRestPath + "business/pic/" + saved.first().bussid).size(), 1);

    back(); // the list shows it once
    idle();
    auto* list = qobject_cast<QXBusiList2ViewController*>(root());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->dataList().size(), 1);
}

TEST_F(ApplicationRoadTest, ALostAnswerLeavesOneApplicationWithItsPhotograph) { lostSaveThenSubmitAgain(false); }

// The hub makes a new form for every visit: the form opened again from the list ("申请")
// shows the application whose outcome is open, carries on with it, and files nothing twice.
TEST_F(ApplicationRoadTest, AFormOpenedAgainAfterALostAnswerFilesNothingTwice) { lostSaveThenSubmitAgain(true); }
