#include "AlertView.h"
#include "CustomerRoadTest.h"
#include "QXAddNewFaultViewController.h"
#include "QXNetRequest.h"
#include "ScrollView.h"
#include "TextView.h"
#include "Touch.h"

// A fault report whose photograph the service refused, on the customer's road: the alert
// says the report was filed; the same report after leaving and coming back only gets its
// photograph, and another report typed over it is filed as a report of its own once the
// open one has its photograph.
class FaultReportRoadTest : public CustomerRoadTest {
protected:
    static inline const QString kPhotoFailed =
        QStringLiteral("提示信息|故障信息已提交，现场照片上传失败！请再次提交补传照片|确定");
    // Signed in, on a filled form with one photograph, whose submission the service filed
    // and whose photograph it refused.
    QXAddNewFaultViewController* fileWithRefusedPhoto() {
        start();
        signIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
        EXPECT_TRUE(faultList());
        auto* form = openForm();
        if (!form) return nullptr;
        fillWithPhoto();
        faults->fail(sd::FaultService::Call::Upload, "systemerror", 1);
        submitTwice();
        EXPECT_EQ(ui::alerts(), QStringList{kPhotoFailed});
        EXPECT_TRUE(ui::pressAlert(0));
        return form;
    }
    // The form filled in, region, place, contact and description, with one photograph.
    void fillWithPhoto() {
        pick("btn_chosecity", 0);
        pick("btn_county", 0);
        pick("btn_district", 0);
        retype("tf_faultaddr", "南池子大街12号");
        retype("tf_contactperson", "王建国");
        retype("tf_contactnumber", "13800138000");
        retype("tv_faultsubscribe", "整栋楼停电了");
        takePhoto();
    }
    // "报修" on the fault list.
    QXAddNewFaultViewController* openForm() {
        EXPECT_TRUE(ui::tap(shown("rightButton")));
        idle();
        return qobject_cast<QXAddNewFaultViewController*>(root());
    }
    void pick(const char* button, int row) {
        scrollTo(0);
        ASSERT_TRUE(ui::tap(shown(QString::fromLatin1(button))));
        idle();
        ASSERT_TRUE(ui::pickRow(row));
        ASSERT_TRUE(ui::tap(shown("btn_picker_ok")));
        idle();
    }
    static void scrollTo(double y) {
        auto* scroll = qobject_cast<pf::ScrollView*>(shown("scroll_backscrol"));
        ASSERT_TRUE(scroll);
        scroll->setContentOffset(QPointF(0, qMin(y, scroll->maximumOffset().y())));
    }
    static void retype(const char* name, const QString& text) {
        QWidget* field = shown(QString::fromLatin1(name));
        ASSERT_TRUE(field);
        if (auto* line = qobject_cast<pf::TextField*>(field)) line->clear();
        if (auto* area = qobject_cast<pf::TextView*>(field)) area->clear();
        ASSERT_TRUE(ui::type(field, text));
    }
    // A photograph from the camera.
    void takePhoto() {
        scrollTo(0);
        ASSERT_TRUE(ui::tap(shown("btn_addimage")));
        ASSERT_TRUE(ui::pressAlert(1));
        runUntilIdle();
    }
    // 提交, tapped twice before anything came back.
    void submitTwice() {
        scrollTo(1000);
        QWidget* submit = shown("btn_submit");
        ASSERT_TRUE(ui::tap(submit));
        QString why;
        EXPECT_FALSE(pf::Touch::tap(submit, &why)) << "a second report while the first is under way";
        idle();
    }
    QStringList faultCalls() const {
        QStringList out;
        const QString prefix = sd::AccountService::kRestPath + "newbusi/fault/";
        for (const sd::Request& r : service->requests())
            if (r.path.startsWith(prefix)) out << QString::fromLatin1(r.method) + " " + r.path.mid(prefix.size());
        return out;
    }
};

// Another report typed over the open one: 提交 first gives the open report its own
// photograph and says that it was the one filed; the next 提交 files the new report.
TEST_F(FaultReportRoadTest, AfterARefusedPhotoTheNextReportIsFiledAsItsOwn) {
    auto* form = fileWithRefusedPhoto();
    ASSERT_TRUE(form);
    const QString x = faults->reports().first().fields.value("faultid");

    // Away and back; photograph Y instead of X, the place and description of fault Y.
    back();
    ASSERT_EQ(openForm(), form);
    scrollTo(0);
    ASSERT_TRUE(ui::tap(shown("btn_removeimage_0")));
    runUntilIdle();
    takePhoto();
    retype("tf_faultaddr", "北岭路8号");
    retype("tv_faultsubscribe", "变压器旁电线掉落在地上");
    service->clearRequests();
    submitTwice();
    EXPECT_EQ(ui::alerts(), QStringList{"提示信息|上次提交的报修已受理（未重复报修）；表单中的修改未提交，如需另行报修请再次提交|确定"});
    ASSERT_TRUE(ui::pressAlert(0));
    EXPECT_EQ(faultCalls(), (QStringList{"GET all", "POST attach/pic/" + x}));
    EXPECT_EQ(faults->reports().first().fields.value("faultid"), x);
    EXPECT_EQ(faults->reports().first().pictures.size(), 1);

    service->clearRequests();
    submitTwice();
    EXPECT_TRUE(ui::alerts().isEmpty()) << ui::alerts().join(" / ").toStdString();
    const sd::FaultService::Report y = faults->reports().first();
    const QString yId = y.fields.value("faultid");
    EXPECT_NE(yId, x);
    EXPECT_EQ(faultCalls(), (QStringList{"GET all", "PUT 001", "POST attach/pic/" + yId, "GET all"})); // the list before it, the report, the list
    EXPECT_EQ(y.fields.value("fault_addr"), "北岭路8号");
    EXPECT_EQ(y.fields.value("fault_desc"), "变压器旁电线掉落在地上");
    EXPECT_EQ(y.pictures.size(), 1);
    for (const auto& r : faults->reports())
        if (r.fields.value("faultid") == x) { EXPECT_EQ(r.pictures.size(), 1) << "report X has its own photograph only"; }
    // The list shows both reports beside the two of the demo set.
    auto* list = qobject_cast<QXFaultRepairViewController*>(root());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->listData().size(), 4);
}

TEST_F(FaultReportRoadTest, AfterARefusedPhotoTheSameReportOnlyGetsItsPhoto) {
    auto* form = fileWithRefusedPhoto();
    ASSERT_TRUE(form);
    const QString x = faults->reports().first().fields.value("faultid");
    const qsizetype reports = faults->reports().size();
    back();
    ASSERT_EQ(openForm(), form);
    service->clearRequests();
    submitTwice();
    EXPECT_TRUE(ui::alerts().isEmpty()) << ui::alerts().join(" / ").toStdString();
    EXPECT_EQ(faults->reports().size(), reports) << "no second report";
    EXPECT_EQ(faultCalls(), (QStringList{"GET all", "POST attach/pic/" + x, "GET all"}));
    EXPECT_EQ(faults->reports().first().pictures.size(), 1);
    ASSERT_TRUE(qobject_cast<QXFaultRepairViewController*>(root()));
}

// The service files the report and its answer is lost before the time-out: the customer
// reads that the outcome is not known, taps 提交 again, and the service holds one report
// with its photograph.
TEST_F(FaultReportRoadTest, ALostAnswerLeavesOneReportWithItsPhotograph) {
    start();
    signIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
    ASSERT_TRUE(faultList());
    auto* form = openForm();
    ASSERT_TRUE(form);
    fillWithPhoto();
    const qsizetype reports = faults->reports().size();
    faults->loseAnswer(sd::FaultService::Call::Submit);
    scrollTo(1000);
    ASSERT_TRUE(ui::tap(shown("btn_submit")));
    ASSERT_TRUE(waitUntil([this] { return service->unanswered() > 0; }));
    runUntilIdle();
    advance(QXNetRequest::kPostTimeout + 1);
    idle();
    EXPECT_EQ(ui::alerts(),
              QStringList{"提示信息|提交结果未知：请在故障报修列表中查看，或稍后再次提交（不会重复报修）|确定"});
    ASSERT_TRUE(ui::pressAlert(0));

    submitTwice();
    idle();
    EXPECT_TRUE(ui::alerts().isEmpty()) << ui::alerts().join(" / ").toStdString();
    ASSERT_EQ(faults->reports().size(), reports + 1);
    EXPECT_EQ(faults->reports().first().pictures.size(), 1);
    EXPECT_EQ(faults->calls(sd::FaultService::Call::Submit), 1);
    auto* list = qobject_cast<QXFaultRepairViewController*>(root());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->listData().size(), 3);
}
