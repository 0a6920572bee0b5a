#include "Button.h"
#include "CustomerRoadTest.h"
#include "ImageView.h"
#include "QXAddNewFaultViewController.h"
#include "QXBusiList2ViewController.h"
#include "QXTool.h"
#include "QXLoadRetry.h"
#include "TableView.h"
#include "TextView.h"

// The pages the hub keeps, on the customers' road from the start page: what one account
// left on the fault form, the fault list and the application list is gone once it logs
// out and another signs in, also while the other's own loads fail.
class KeptPagesAccountTest : public CustomerRoadTest {};

TEST_F(KeptPagesAccountTest, AnotherAccountFindsTheFaultPagesEmpty) {
    start();
    signIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
    auto* list = faultList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->listData().size(), 2);
    // The first account's report in the making: its texts and a photograph.
    ASSERT_TRUE(ui::tap(shown("rightButton")));
    idle();
    auto* form = qobject_cast<QXAddNewFaultViewController*>(root());
    ASSERT_TRUE(form);
    ASSERT_TRUE(ui::type("tf_faultaddr", "南池子大街12号"));
    ASSERT_TRUE(ui::type("tf_contactperson", "王建国"));
    ASSERT_TRUE(ui::type(ui::find("tv_faultsubscribe"), "整栋楼停电了"));
    ASSERT_TRUE(ui::tap(shown("btn_addimage")));
    ASSERT_TRUE(ui::pressAlert(1)); // the camera
    runUntilIdle();
    ASSERT_EQ(form->currentUploadid(), 1);
    ASSERT_TRUE(ui::tap(shown("leftButton"))); // to the list
    idle();
    back();
    logOutThroughTheMenu();

    // The second account's first load fails: the first account's rows do not show.
    service->script("GET", sd::AccountService::kRestPath + "newbusi/fault/all", sd::Reply::empty(), 1);
    signIn(sd::AccountService::kSecondPhone, sd::AccountService::kSecondPassword);
    ASSERT_EQ(faultList(), list);
    EXPECT_TRUE(list->listData().isEmpty());
    EXPECT_FALSE(pf::isShown(list->tb_faultlist()));
    QWidget* cover = shown(QString::fromLatin1(QXLoadRetry::kCoverName));
    EXPECT_EQ(ui::text(cover), QXLoadRetry::kCoverText);
    ASSERT_TRUE(ui::tap(cover));
    idle();
    EXPECT_EQ(ui::text(shown("lb_message")), "暂无故障报修记录\n点击右上角“报修”上报故障");

    ASSERT_TRUE(ui::tap(shown("rightButton")));
    idle();
    ASSERT_EQ(root(), form);
    for (const char* field : {"tf_faultaddr", "tf_contactperson", "tf_contactnumber", "tv_faultsubscribe"})
        EXPECT_EQ(ui::text(shown(field)), "") << field;
    EXPECT_EQ(form->currentUploadid(), 0);
    EXPECT_TRUE(shown("scrollview_image")->findChildren<pf::ImageView*>().isEmpty());
    EXPECT_EQ(ui::text(shown("lb_chosecity")), "请选择");
    EXPECT_TRUE(form->submitgetfaultid().isEmpty());
}

TEST_F(KeptPagesAccountTest, AnotherAccountFindsTheApplicationListEmpty) {
    const QString path = sd::AccountService::kRestPath + "business/acceptlist/1";
    start();
    signIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
    service->script("GET", path,
                    sd::Reply::xml("<response><result>succeed</result><bussiness><entity><reason>新装</reason>"
                                   "<createtime>20240601093000</createtime><cons_name>王建国</cons_name>"
                                   "<mobile>13800138000</mobile><appno>SQ0001</appno></entity></bussiness></response>"),
                    1);
    ASSERT_TRUE(openTile<pf::ViewController>("btn_applyuseelec"));
    ASSERT_TRUE(ui::tap(shown("btn_busiapply")));
    idle();
    auto* list = qobject_cast<QXBusiList2ViewController*>(root());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->dataList().size(), 1);
    EXPECT_TRUE(pf::isShown(list->tableview()));
    back(); // the menu
    ASSERT_TRUE(ui::tap(shown("btn_back")));
    idle();
    logOutThroughTheMenu();

    service->script("GET", path, sd::Reply::empty(), 1);
    signIn(sd::AccountService::kSecondPhone, sd::AccountService::kSecondPassword);
    ASSERT_TRUE(openTile<pf::ViewController>("btn_applyuseelec"));
    ASSERT_TRUE(ui::tap(shown("btn_busiapply")));
    idle();
    ASSERT_EQ(root(), list);
    EXPECT_TRUE(list->dataList().isEmpty());
    EXPECT_FALSE(pf::isShown(list->tableview()));
}
