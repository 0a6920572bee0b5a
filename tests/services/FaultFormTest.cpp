#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>
#include "Animation.h"
#include "AppDelegate.h"
#include "QXFaultImageStrip.h"
#include "FailureReply.h"
#include "FaultTestSupport.h"
#include "HomeFile.h"
#include "LocationService.h"
#include "PhotoSource.h"
#include "PlaceSearch.h"
#include "QXAddNewFaultViewController.h"
#include "QXBaseDAO.h"
#include "QXCertPhoto.h"
#include "QXPickerPanel.h"
#include "ScrollView.h"
#include "Strings.h"
#include "TextView.h"
#include "UserDefaults.h"
#include "Touch.h"
#include "TouchGate.h"
#include "QXTool.h"

using Form = QXAddNewFaultViewController;

TEST(FaultFormRules, ChecksRunInOrderWithTheirMessages) {
    const Form::Entries good{"990100", "990101", "01", "南池子大街12号", "王芳", "13912345678", "整栋楼停电了", 1};
    auto with = [&](auto change) { Form::Entries e = good; change(e); return e; };
    const struct { Form::Entries entries; std::optional<QString> expected; } cases[] = {
        {Form::Entries{}, "请选择所在城市。"},
        {with([](auto& e) { e.countyCode.clear(); e.districtCode.clear(); }), "请选择所在区县。"},
        {with([](auto& e) { e.districtCode.clear(); e.address.clear(); }), "请选择城乡类别。"},
        {with([](auto& e) { e.address.clear(); e.contactPerson.clear(); }), "请填写故障地址。"},
        {with([](auto& e) { e.address = QString(301, QChar(0x8def)); }), "故障地址超过300个汉字长度，请精简地址。"},
        {with([](auto& e) { e.contactPerson.clear(); e.telephone.clear(); }), "请填写联系人。"},
        {with([](auto& e) { e.contactPerson = QString(11, QChar(0x738b)); }), "联系人不能超过10个汉字长度。"},
        {with([](auto& e) { e.telephone.clear(); e.description.clear(); }), "请填写联系电话。"},
        {with([](auto& e) { e.telephone = "12912345678"; }), "输入的联系电话格式错误"},
        {with([](auto& e) { e.telephone = "1391234567"; }), "输入的联系电话格式错误"},
        {with([](auto& e) { e.telephone = "139123456789"; }), "输入的联系电话格式错误"},
        {with([](auto& e) { e.telephone = "139 1234 567"; }), "输入的联系电话格式错误"},
        {with([](auto& e) { e.telephone = "+8613912345678"; }), "输入的联系电话格式错误"},
        {with([](auto& e) { e.telephone = "19912345678"; }), "输入的联系电话格式错误"},
        {with([](auto& e) { e.description.clear(); e.photos = 0; }), "请填写故障描述。"},
        {with([](auto& e) { e.description = QString(257, QChar(0x7535)); }), "故障描述不能超过256个汉字长度。"},
        {with([](auto& e) { e.description = "停电了吗"; }), "故障描述不能少于5个汉字长度。"},
        {with([](auto& e) { e.photos = 0; }), "请至少上传1张现场照片。"},
        // The limits themselves pass.
        {with([](auto& e) { e.address = QString(300, QChar(0x8def)); e.contactPerson = QString(10, QChar(0x738b)); }),
         std::nullopt},
        {with([](auto& e) { e.description = QString(256, QChar(0x7535)); e.telephone = "18012345678"; }), std::nullopt},
        {with([](auto& e) { e.description = "五个字描述"; e.districtCode = "02"; e.photos = 3; }), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Form::firstFailure(c.entries), c.expected) << c.expected.value_or("-").toStdString();
}

const QString kPhotoFailedAlert = QStringLiteral("提示信息|故障信息已提交，现场照片上传失败！请再次提交补传照片|确定");
const QString kUnknownAlert = QStringLiteral("提示信息|提交结果未知：请在故障报修列表中查看，或稍后再次提交（不会重复报修）|确定");
const QString kEarlierFiled =
    QStringLiteral("上次提交的报修已受理（未重复报修）；表单中的修改未提交，如需另行报修请再次提交");
const QString kEarlierPhotoFailed =
    QStringLiteral("上次提交的报修已受理，现场照片上传失败；表单中的修改未提交，如需另行报修请再次提交");

class FaultFormTest : public FaultPagesTest {
protected:
    void SetUp() override {
        FaultPagesTest::SetUp();
        pf::Strings::setOverride(qxmap::LocationService::kFixedPosition, "30.5,114.25");
        pf::Strings::setOverride(qxmap::PlaceSearch::kAddress, service->baseUrl() + "/geo/");
        answerGeocode("{\"error\":\"Unable to geocode\"}");
    }
    void answerGeocode(const QByteArray& json) {
        service->clearScripts();
        service->script("GET", "/geo/reverse", sd::Reply::json(json));
    }
    // Opens the form and lets its first position arrive (and what follows it).
    Form* openForm() {
        auto* form = open<Form>(Form::kIdentifier);
        advance(0);
        EXPECT_TRUE(waitUntil([form] { return !form->isGeocoding(); }));
        EXPECT_TRUE(awaitIdle(form));
        return form;
    }
    void fillAll(int photos) {
        fillFaultEntries("3号楼整栋停电，楼道灯也不亮");
        for (int i = 0; i < photos; ++i) page()->addPhoto(photo(i));
    }
    static QImage photo(int i) {
        QImage image(300 + 10 * i, 200, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(60 * i, 200, 200));
        return image;
    }
    Form* page() { return qobject_cast<Form*>(AppDelegate::App()->hub().page(Form::kIdentifier)); }
    // 提交; an answer that never comes (`lost`: no answer) is let run out past its time-out.
    bool submit(std::optional<sd::Failure> lost = std::nullopt) {
        const int unanswered = service->unanswered();
        closeAlerts();
        scrollTo(1000);
        if (!ui::tap("btn_submit")) return false;
        if (lost == sd::Failure::NoAnswer) {
            if (!waitUntil([&] { return service->unanswered() > unanswered; })) return false;
            advance(46); // past the request's time-out
        }
        return awaitIdle(page());
    }
    // Arranges the submission's answer to be lost as `c` says, taps 提交 and lets it end.
    void submitLost(const LostSubmission& c) {
        if (!c.failure && !c.closed) refuseConnectionsAfter(rest("newbusi/fault/all"));
        else if (c.filed) faults->loseAnswer(sd::FaultService::Call::Submit, 1, 0, c.instead());
        else service->script("PUT", rest("newbusi/fault/001"), sd::failureReply(*c.failure), 1);
        ASSERT_TRUE(submit(c.failure));
        connectAgain();
        EXPECT_EQ(alertsText(), c.failure || c.closed ? kUnknownAlert
                                                      : QString("提示信息|%1|确定").arg(QXTool::kNetworkFailureText));
        closeAlerts();
    }
    void removePhoto() {
        ASSERT_TRUE(ui::tap("btn_removeimage_0"));
        runUntilIdle();
    }
    // 提交 tapped twice before anything came back, then its end (on the form or the list).
    void submitTappedTwice() {
        closeAlerts();
        scrollTo(1000);
        ASSERT_TRUE(ui::tap("btn_submit"));
        QString covered;
        pf::Touch::tap(ui::find("btn_submit"), &covered);
        ASSERT_TRUE(awaitIdle(page()));
        ASSERT_TRUE(awaitIdle(rootPage()));
    }
    // Each earlier report still stands with its pictures.
    void expectUntouched(const QList<sd::FaultService::Report>& earlier) const {
        for (const sd::FaultService::Report& old : earlier) {
            const auto same = std::find_if(faults->reports().begin(), faults->reports().end(), [&](const auto& r) {
                return r.fields.value("faultid") == old.fields.value("faultid");
            });
            ASSERT_NE(same, faults->reports().end());
            EXPECT_EQ(same->pictures, old.pictures) << "an earlier report keeps its pictures";
        }
    }
    static QByteArray jpeg(const QImage& image) { return QByteArray::fromBase64(QXCertPhoto::imageToBase64(image).toLatin1()); }
    void restartOnTheForm() {
        killAndRestartApplication();
        service->clearScripts();
        answerGeocode("{\"error\":\"Unable to geocode\"}");
        openForm();
    }
    QString decoded(const sd::Request* r, const char* header) {
        return r ? QXBaseDAO::base64StringToString(QString::fromUtf8(r->header(header))) : QString();
    }
};

TEST_F(FaultFormTest, AReportWithOneToThreePhotosReachesTheServiceThenTheFormIsCleared) {
    openForm();
    for (int photos = 1; photos <= 3; ++photos) {
        showPage(Form::kIdentifier);
        fillAll(photos);
        EXPECT_EQ(ui::cutTexts(page()->view()), QStringList());
        service->clearRequests();
        ASSERT_TRUE(submit());
        ASSERT_TRUE(awaitIdle(rootPage())); // the list, asking for the reports
        EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
        QStringList expected{"GET all", "PUT 001"}; // what the list held before, then the report
        const sd::FaultService::Report filed = faults->reports().first();
        for (int i = 0; i < photos; ++i) expected << "POST attach/pic/" + filed.fields.value("faultid");
        EXPECT_EQ(faultCalls(), expected << "GET all"); // the list shows it
        EXPECT_EQ(filed.pictures.size(), photos);
        for (const QString& id : filed.pictures)
            EXPECT_EQ(QImage::fromData(faults->picture(id), "JPEG").size(), QSize(400, 400));
        EXPECT_EQ(filed.fields.value("fault_addr"), "南池子大街12号");
        EXPECT_EQ(filed.fields.value("contact_person"), "王芳");
        EXPECT_EQ(filed.fields.value("fault_desc"), "3号楼整栋停电，楼道灯也不亮");
        EXPECT_EQ(filed.fields.value("urbanruralflag"), "02");
        EXPECT_EQ(filed.fields.value("countyname"), "东城区");
        const sd::Request* put = last("newbusi/fault/001");
        ASSERT_TRUE(put);
        EXPECT_EQ(put->header("custno"), "");
        EXPECT_EQ(put->header("gps"), "30.500000,114.250000");
        EXPECT_EQ(decoded(put, "contactname"), "王芳");
        // Done: the list shows, the texts and photographs are gone, the region stays.
        EXPECT_EQ(hubCalls.last(), "id_QXFaultRepairViewController");
        EXPECT_EQ(ui::text(ui::find("tf_faultaddr", page()->view())), "");
        EXPECT_EQ(ui::text(ui::find("tv_faultsubscribe", page()->view())), "");
        EXPECT_EQ(page()->currentUploadid(), 0);
        EXPECT_EQ(page()->ChoseCountyCode(), "990101");
        EXPECT_TRUE(page()->submitgetfaultid().isEmpty());
    }
    EXPECT_EQ(faults->reportsOf(sd::AccountService::kDemoPhone).size(), 5);
    // A second tap on the cleared form files nothing.
    showPage(Form::kIdentifier);
    service->clearRequests();
    ASSERT_TRUE(submit());
    EXPECT_EQ(alertsText(), "提示信息|请填写故障地址。|确定");
    EXPECT_TRUE(faultCalls().isEmpty());
}

TEST_F(FaultFormTest, AFailedUploadKeepsTheReportAndTheRetryUploadsTheRestToIt) {
    auto* form = openForm();
    fillAll(3);
    faults->fail(sd::FaultService::Call::Upload, "systemerror", 1, 1); // the second upload
    ASSERT_TRUE(submit());
    EXPECT_EQ(alertsText(), kPhotoFailedAlert);
    const QString id = faults->reports().first().fields.value("faultid");
    EXPECT_EQ(form->submitgetfaultid(), id);
    EXPECT_EQ(faults->reports().first().pictures.size(), 1);
    EXPECT_EQ(form->currentUploadid(), 3);
    EXPECT_TRUE(hubCalls.isEmpty() || hubCalls.last() == Form::kIdentifier);

    // The connection fails on the next try: the same words, the report still kept.
    service->script("POST", rest("newbusi/fault/attach/pic/{id}"), sd::Reply::closeConnection());
    ASSERT_TRUE(submit());
    EXPECT_EQ(alertsText(), kPhotoFailedAlert);
    EXPECT_EQ(form->submitgetfaultid(), id);

    service->clearScripts();
    service->clearRequests();
    ASSERT_TRUE(submit());
    ASSERT_TRUE(awaitIdle(rootPage())); // the list, asking for the reports
    EXPECT_TRUE(ui::alerts().isEmpty());
    // What the report holds is looked at first: the one photograph stored is not sent again.
    EXPECT_EQ(faultCalls(), (QStringList{"GET all", "POST attach/pic/" + id, "POST attach/pic/" + id, "GET all"}));
    EXPECT_EQ(faults->reports().first().pictures.size(), 3);
    EXPECT_EQ(faults->reportsOf(sd::AccountService::kDemoPhone).size(), 3); // the two of the demo set and this one
    EXPECT_EQ(hubCalls.last(), "id_QXFaultRepairViewController");
    EXPECT_TRUE(form->submitgetfaultid().isEmpty());
}

// A refusal says the report failed; an unreadable answer says the outcome is not known and
// the retry looks in the fault list before filing; an unreadable photograph answer says the
// report stands without it.
TEST_F(FaultFormTest, RefusedAndMalformedAnswersHaveTheirAlerts) {
    auto* form = openForm();
    fillAll(1);
    const QString submitPath = rest("newbusi/fault/001"), uploadPath = rest("newbusi/fault/attach/pic/{id}");
    service->script("PUT", submitPath, sd::resultWord("systemerror"), 1);
    ASSERT_TRUE(submit());
    EXPECT_EQ(alertsText(), "提示信息|提交故障信息失败|确定");
    service->script("PUT", submitPath, sd::Reply::xml("not xml"), 1);
    ASSERT_TRUE(submit());
    EXPECT_EQ(alertsText(), kUnknownAlert);
    service->script("POST", uploadPath, sd::Reply::xml("not xml"), 1);
    ASSERT_TRUE(submit()); // not in the list: filed now, its photograph unreadably answered
    EXPECT_EQ(alertsText(), kPhotoFailedAlert);
    EXPECT_FALSE(form->submitgetfaultid().isEmpty());
    ASSERT_TRUE(submit());
    ASSERT_TRUE(awaitIdle(rootPage()));
    EXPECT_EQ(faults->reports().first().pictures.size(), 1);
    EXPECT_EQ(faults->reportsOf(sd::AccountService::kDemoPhone).size(), 3);
    EXPECT_EQ(service->requestsTo(rest("newbusi/fault/001")).size(), 3);

    // "succeed" naming no report, and the list does not show one: filed all the same, so a
    // retry only looks again.
    showPage(Form::kIdentifier);
    fillAll(1);
    describe("路灯杆倾斜，电线垂到地面");
    service->script("PUT", submitPath, sd::resultWord("succeed"), 1);
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(submit());
        EXPECT_EQ(alertsText(), kPhotoFailedAlert);
    }
    EXPECT_EQ(service->requestsTo(rest("newbusi/fault/001")).size(), 4);
}

TEST_F(FaultFormTest, RegionPickersClearWhatDependsOnThemAndTheUrbanRuralChoiceIsShown) {
    auto* form = openForm();
    ASSERT_TRUE(ui::tap("btn_county"));
    EXPECT_EQ(alertsText(), "提示信息|请先选择所在城市|确定");
    closeAlerts();
    EXPECT_EQ(ui::text("lb_district"), "城市");
    EXPECT_EQ(form->ChoseDistrictCode(), "01");
    pick("btn_chosecity", 1);
    EXPECT_EQ(ui::text("lb_chosecity"), "北岭市");
    EXPECT_EQ(ui::text("lb_district"), "请选择");
    EXPECT_EQ(form->ChoseDistrictCode(), "");
    pick("btn_county", 0);
    EXPECT_EQ(ui::text("lb_county"), "岭南区");
    pick("btn_district", 1);
    EXPECT_EQ(ui::text("lb_district"), "乡镇");
    // Another city: the county and the urban/rural choice go.
    pick("btn_chosecity", 0);
    EXPECT_EQ(form->ChoseCityCode(), "990100");
    EXPECT_EQ(form->ChoseCountyCode(), "");
    EXPECT_EQ(ui::text("lb_county"), "请选择");
    ASSERT_TRUE(submit());
    EXPECT_EQ(alertsText(), "提示信息|请选择所在区县。|确定");
    pick("btn_county", 1);
    EXPECT_EQ(ui::text("lb_county"), "西城区");
    ASSERT_TRUE(submit());
    EXPECT_EQ(alertsText(), "提示信息|请选择城乡类别。|确定");
    closeAlerts();
    // Cancel changes nothing.
    ASSERT_TRUE(ui::tap("btn_district"));
    ASSERT_TRUE(ui::tap("btn_picker_cancel"));
    EXPECT_EQ(form->ChoseDistrictCode(), "");
    // The city list is asked once and then shown again from what is held.
    service->clearRequests();
    pick("btn_chosecity", 0);
    pick("btn_chosecity", 0);
    EXPECT_EQ(service->requestsTo(rest("business/addr/02")).size(), 1);

    busi->setForcedResult("systemerror");
    ASSERT_TRUE(ui::tap("btn_county"));
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_EQ(alertsText(), "提示信息|获取区县列表信息失败|确定");
    closeAlerts();
    ASSERT_TRUE(ui::tap("btn_district"));
    ASSERT_TRUE(ui::tap("btn_picker_cancel"));
    ASSERT_TRUE(ui::tap("btn_chosecity"));
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_EQ(alertsText(), "提示信息|获取城市列表信息失败|确定");
}

TEST_F(FaultFormTest, PhotographsAreThreeAtMostAndCanBeRemoved) {
    auto* form = openForm();
    for (int i = 0; i < 3; ++i) form->addPhoto(photo(i));
    EXPECT_EQ(stripImages("scrollview_image").size(), 3);
    ASSERT_TRUE(ui::tap("btn_addimage"));
    EXPECT_EQ(alertsText(), "提示信息|上传图片已达3张上限|确定");
    closeAlerts();
    ASSERT_TRUE(ui::tap("btn_removeimage_0"));
    runUntilIdle();
    EXPECT_EQ(form->currentUploadid(), 2);
    EXPECT_EQ(stripImages("scrollview_image").first().width(), 310); // the second became the first
    ASSERT_TRUE(ui::tap("btn_addimage"));
    EXPECT_EQ(alertsText(), "选择现场照片||取消,拍照,从相册选择");
    ASSERT_TRUE(ui::pressAlert(1)); // the camera
    runUntilIdle();
    EXPECT_EQ(form->currentUploadid(), 3);
    EXPECT_EQ(stripImages("scrollview_image").size(), 3);
}

// Two quick taps on a photograph's delete button, with animations on, remove that one alone:
// the second lands while the strip slides (the window takes no touch), whether it comes
// before the first was handled or once the next photograph's button lies under the finger.
TEST_F(FaultFormTest, TwoQuickTapsOnADeleteButtonRemoveOnePhotograph) {
    const struct { const char* name; std::function<void()> taps; } cases[] = {
        {"a double click", [this] {
             EXPECT_TRUE(doubleClickWhileItMoves(ui::find("btn_removeimage_0"))) << "the second was refused";
         }},
        {"the second tap once the strip was redrawn", [this] {
             pf::Animation::setEnabled(true);
             ASSERT_TRUE(ui::tap("btn_removeimage_0"));
             runUntilIdle();
             QWidget* next = ui::find("btn_removeimage_0");
             EXPECT_EQ(pf::TouchGate::whyClosed(next), "a picture strip slides");
             pf::Touch::tap(next); // the next one's button, under the finger
             advance(1);
             pf::Animation::setEnabled(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* form = openForm();
        while (form->currentUploadid() > 0) form->removeUploadImage(0);
        for (int i = 0; i < 3; ++i) form->addPhoto(photo(i));
        c.taps();
        ASSERT_TRUE(awaitIdle(form));
        EXPECT_EQ(form->currentUploadid(), 2);
        const QList<QImage> left = stripImages("scrollview_image");
        ASSERT_EQ(left.size(), 2);
        EXPECT_EQ(left.first().width(), 310);
        EXPECT_EQ(left.last().width(), 320);
        const QRectF button = ui::frame(ui::find("btn_removeimage_1"));
        EXPECT_EQ(button.x() + button.width(), 2 * ui::frame(ui::find("image_0")).height() + QXFaultImageStrip::kGap)
            << "slid into place";
    }
    // A tap removes the photograph tapped, never the one in its place by the time it is handled.
    auto* form = page();
    ASSERT_TRUE(ui::tap("btn_removeimage_0"));
    form->removeUploadImage(0); // gone meanwhile
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_EQ(form->currentUploadid(), 1);
}

TEST_F(FaultFormTest, ThePositionFillsCityAndCountyAndOnRequestTheAddress) {
    answerGeocode(R"({"display_name":"中原省中州市东城区南池子大街","lat":"30.5","lon":"114.25",
                      "address":{"state":"中原省","city":"中州市","city_district":"东城区","road":"南池子大街"}})");
    auto* form = openForm();
    EXPECT_TRUE(form->didLocation());
    EXPECT_EQ(ui::text("lb_chosecity"), "中州市");
    EXPECT_EQ(ui::text("lb_county"), "东城区");
    EXPECT_EQ(form->ChoseCityCode(), "990100");
    EXPECT_EQ(form->ChoseCountyCode(), "990101");
    EXPECT_EQ(form->ChoseDistrictCode(), "01");
    EXPECT_EQ(ui::text("tf_faultaddr"), "");
    EXPECT_EQ(service->requestsTo("/geo/reverse").size(), 1);

    ASSERT_TRUE(ui::tap("btn_position"));
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_EQ(ui::text("tf_faultaddr"), "东城区南池子大街");
    // Located once: another appearance neither locates nor geocodes again.
    showPage("id_QXFaultRepairViewController");
    showPage(Form::kIdentifier);
    advance(0);
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_FALSE(form->didLocationing());
    EXPECT_EQ(service->requestsTo("/geo/reverse").size(), 1);
}

TEST_F(FaultFormTest, UnknownPlacesMatchNothingAndLeavingBeforeAFixLocatesAgainNextTime) {
    answerGeocode(R"({"display_name":"澜河省澜州市","lat":"30.5","lon":"114.25","address":{"city":"澜州市"}})");
    auto* form = open<Form>(Form::kIdentifier);
    EXPECT_TRUE(form->didLocationing());
    showPage("id_QXFaultRepairViewController"); // gone before the first fix
    advance(0);
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_FALSE(form->didLocation());
    EXPECT_FALSE(form->myloction());
    EXPECT_EQ(form->gpsText(), "0.000000,0.000000");

    showPage(Form::kIdentifier);
    EXPECT_TRUE(form->didLocationing());
    advance(0);
    ASSERT_TRUE(waitUntil([form] { return !form->isGeocoding(); }));
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_TRUE(form->didLocation());
    EXPECT_EQ(form->gpsText(), "30.500000,114.250000");
    EXPECT_EQ(service->requestsTo("/geo/reverse").size(), 1);
    EXPECT_EQ(ui::text("lb_chosecity"), "请选择");
    EXPECT_EQ(form->ChoseCityCode(), "");
    ASSERT_TRUE(ui::tap("btn_position"));
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_EQ(ui::text("tf_faultaddr"), "");
}

// After a refused photograph the open report is carried on with whatever the form holds
// now: its own photograph goes to it and nothing new is filed. A form changed meanwhile is
// told that the earlier report was the one filed, and its next 提交 files the new one.
TEST_F(FaultFormTest, ARefusedPhotoGoesToTheOpenReportWhateverTheFormHoldsNow) {
    const QString first = "3号楼整栋停电，楼道灯也不亮", other = "变压器旁电线掉落在地上";
    auto swapPhoto = [this] {
        ASSERT_TRUE(ui::tap("btn_removeimage_0"));
        runUntilIdle();
        page()->addPhoto(photo(2));
    };
    auto leaveAndComeBack = [this] {
        showPage("id_QXFaultRepairViewController");
        ASSERT_TRUE(awaitIdle(rootPage()));
        showPage(Form::kIdentifier);
    };
    // `changed`: the entries differ from the open report's; `sent`: the photograph that goes
    // to it (its own, or with the entries unchanged the one now picked).
    const struct { const char* name; std::function<void()> change; bool changed; int sent = 0; } cases[] = {
        {"the same report again", [] {}, false},
        {"the album opened and closed again",
         [] {
             ASSERT_TRUE(ui::tap("btn_addimage"));
             ASSERT_TRUE(ui::pressAlert(2)); // the album
             runUntilIdle();
             ASSERT_TRUE(ui::tap("album_cancel"));
             runUntilIdle();
         },
         false},
        {"another description", [&] { describe(other); }, true},
        {"a photograph swapped", swapPhoto, false, 2},
        {"left and came back", leaveAndComeBack, false},
        // Away and back, photograph Y instead of X, the texts of fault Y.
        {"left, came back and described another fault",
         [&] {
             leaveAndComeBack();
             swapPhoto();
             fill("tf_faultaddr", "北岭路8号");
             describe(other);
         },
         true},
    };
    openForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showPage(Form::kIdentifier);
        fillAll(1);
        faults->fail(sd::FaultService::Call::Upload, "systemerror", 1);
        ASSERT_TRUE(submit());
        EXPECT_EQ(alertsText(), kPhotoFailedAlert);
        const QString refused = faults->reports().first().fields.value("faultid");
        closeAlerts();
        c.change();
        service->clearRequests();
        const qsizetype before = faults->reports().size();
        ASSERT_TRUE(submit());
        EXPECT_EQ(faults->reports().size(), before) << "nothing new is filed";
        const sd::FaultService::Report& open = faults->reports().first();
        EXPECT_EQ(open.fields.value("faultid"), refused);
        EXPECT_EQ(open.fields.value("fault_desc"), first);
        ASSERT_EQ(open.pictures.size(), 1);
        EXPECT_EQ(faults->picture(open.pictures.first()), jpeg(photo(c.sent)));
        if (!c.changed) {
            ASSERT_TRUE(awaitIdle(rootPage())); // the list, once the report is complete
            EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
            EXPECT_EQ(faultCalls(), (QStringList{"GET all", "POST attach/pic/" + refused, "GET all"}));
            EXPECT_EQ(hubCalls.last(), "id_QXFaultRepairViewController");
            continue;
        }
        EXPECT_EQ(faultCalls(), (QStringList{"GET all", "POST attach/pic/" + refused}));
        EXPECT_EQ(alertsText(), "提示信息|" + kEarlierFiled + "|确定");
        // The form as it now stands is a new report.
        service->clearRequests();
        ASSERT_TRUE(submit());
        ASSERT_TRUE(awaitIdle(rootPage()));
        EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
        ASSERT_EQ(faults->reports().size(), before + 1);
        const QString id = faults->reports().first().fields.value("faultid");
        EXPECT_EQ(faultCalls(), (QStringList{"GET all", "PUT 001", "POST attach/pic/" + id, "GET all"}));
        EXPECT_EQ(hubCalls.last(), "id_QXFaultRepairViewController");
    }
}

// A service that refuses every photograph never gets the report twice: the same report is
// retried (also after leaving); a changed form is told the report stands without its
// photograph, and is then filed as a new report although photographs are still refused.
TEST_F(FaultFormTest, ARefusingPhotoServiceNeverGetsTheReportTwice) {
    openForm();
    fillAll(1);
    faults->fail(sd::FaultService::Call::Upload, "systemerror");
    for (int attempt = 0; attempt < 2; ++attempt) {
        service->clearRequests();
        ASSERT_TRUE(submit());
        EXPECT_EQ(alertsText(), kPhotoFailedAlert);
        EXPECT_EQ(faultCalls().contains("PUT 001"), attempt == 0) << "attempt " << attempt;
        closeAlerts();
        showPage("id_QXFaultRepairViewController");
        ASSERT_TRUE(awaitIdle(rootPage()));
        showPage(Form::kIdentifier);
    }
    EXPECT_EQ(ui::text("lb_opensubmission"), "报修已提交，现场照片尚未全部上传：点击提交补传");
    const QString refused = faults->reports().first().fields.value("faultid");
    describe("变压器旁电线掉落在地上");
    service->clearRequests();
    ASSERT_TRUE(submit());
    EXPECT_EQ(alertsText(), "提示信息|" + kEarlierPhotoFailed + "|确定");
    EXPECT_EQ(faultCalls(), (QStringList{"GET all", "POST attach/pic/" + refused})) << "its own photograph, once more";
    EXPECT_EQ(ui::text("lb_opensubmission"), "") << "it stands and holds up nothing";
    EXPECT_EQ(faults->reportsOf(sd::AccountService::kDemoPhone).size(), 3);

    // The changed form is a new report, filed although the photographs are still refused.
    ASSERT_TRUE(submit());
    EXPECT_EQ(alertsText(), kPhotoFailedAlert);
    EXPECT_EQ(faults->reportsOf(sd::AccountService::kDemoPhone).size(), 4);
    faults->clearFailures();
    ASSERT_TRUE(submit());
    ASSERT_TRUE(awaitIdle(rootPage()));
    EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
    EXPECT_EQ(faults->reportsOf(sd::AccountService::kDemoPhone).size(), 4);
    EXPECT_EQ(faults->reports().first().pictures.size(), 1);
    EXPECT_EQ(faults->reports().first().fields.value("fault_desc"), "变压器旁电线掉落在地上");
    EXPECT_TRUE(faults->reports().at(1).pictures.isEmpty()) << "nothing of the new report reaches the earlier";
}

// An action that gets no answer, or an empty one, says it failed and can be tried again.
TEST_F(FaultFormTest, UnansweredSubmissionsAndCityListsSayTheyFailedAndCanBeTriedAgain) {
    const struct { const char* name; sd::Reply reply; } replies[] = {
        {"empty reply", sd::Reply::empty()},
        {"no answer", sd::Reply::noAnswer()},
    };
    auto* form = openForm();
    fillAll(1);
    for (const auto& r : replies) {
        SCOPED_TRACE(r.name);
        const struct { const char* button; QByteArray method; QString path; QString alert; } actions[] = {
            {"btn_submit", "PUT", rest("newbusi/fault/001"), kUnknownAlert},
            {"btn_chosecity", "GET", rest("business/addr/02/990000"), "提示信息|获取城市列表信息失败|确定"},
        };
        for (const auto& a : actions) {
            SCOPED_TRACE(a.button);
            service->clearScripts();
            service->clearRequests();
            service->script(a.method, a.path, r.reply, 1);
            closeAlerts();
            scrollTo(QString(a.button) == "btn_submit" ? 1000 : 0);
            ASSERT_TRUE(ui::tap(a.button));
            // A second tap while the first is under way sends nothing more.
            QString covered;
            pf::Touch::tap(ui::find(a.button), &covered);
            ASSERT_TRUE(waitUntil([&] { return service->requestsTo(a.path).size() == 1; }));
            if (r.reply.fault == sd::Reply::Fault::NoAnswer) advance(46); // past every request's time-out
            ASSERT_TRUE(awaitIdle(form));
            EXPECT_EQ(alertsText(), a.alert);
            EXPECT_EQ(service->requestsTo(a.path).size(), 1);
            EXPECT_FALSE(form->picker()->isShown());
        }
    }
    // The controls answer again once the service does.
    closeAlerts();
    pick("btn_chosecity", 1);
    EXPECT_EQ(ui::text("lb_chosecity"), "北岭市");
    pick("btn_county", 0);
    pick("btn_district", 0);
    service->clearRequests();
    ASSERT_TRUE(submit());
    ASSERT_TRUE(awaitIdle(rootPage()));
    EXPECT_EQ(faultCalls().mid(0, 2), (QStringList{"GET all", "PUT 001"}));
    EXPECT_EQ(hubCalls.last(), "id_QXFaultRepairViewController");
}

// A list held for another picker is never offered as the city list after a failed request.
TEST_F(FaultFormTest, AFailedCityListNeverShowsTheListHeldBefore) {
    auto* form = openForm();
    ASSERT_TRUE(ui::tap("btn_district"));
    ASSERT_TRUE(ui::tap("btn_picker_cancel"));
    service->script("GET", rest("business/addr/02/990000"), sd::Reply::empty(), 1);
    ASSERT_TRUE(ui::tap("btn_chosecity"));
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_EQ(alertsText(), "提示信息|获取城市列表信息失败|确定");
    closeAlerts();
    service->clearRequests();
    ASSERT_TRUE(ui::tap("btn_chosecity"));
    ASSERT_TRUE(awaitIdle(form));
    EXPECT_EQ(service->requestsTo(rest("business/addr/02")).size(), 1);
    EXPECT_EQ(ui::text("picker_row_0"), "中州市");
}

// Reports of the same entries already stand at the service (a fault that recurs, reported
// a month ago and a minute ago). A new one whose submission is lost in any way, filed or
// not, is filed exactly once with its photographs, whether 提交 is tapped again (twice) at
// once or after leaving the form and coming back; the earlier ones stay as they were. A
// connection never made proves nothing left: the next 提交 files without a look-up.
TEST_F(FaultFormTest, ALostSubmissionIsNeverTakenForAnEarlierReportOfTheSameEntries) {
    const QString submitPath = rest("newbusi/fault/001");
    openForm();
    for (const LostSubmission& c : lostSubmissions()) {
        for (const bool away : {false, true}) {
            SCOPED_TRACE(c.name + (away ? ", left and came back" : ", at once"));
            for (const char* time : {"2024-05-12 09:30:15", "2024-06-12 09:30:15"}) {
                faults->setReportTime(QString::fromLatin1(time));
                showPage(Form::kIdentifier);
                fillAll(1);
                ASSERT_TRUE(submit());
                ASSERT_TRUE(awaitIdle(rootPage()));
                ASSERT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
            }
            const QList<sd::FaultService::Report> earlier = faults->reports();
            faults->setReportTime(QStringLiteral("2024-06-12 09:31:15"));
            showPage(Form::kIdentifier);
            fillAll(2);
            if (!c.failure) refuseConnectionsAfter(rest("newbusi/fault/all"));
            else if (c.filed) faults->loseAnswer(sd::FaultService::Call::Submit, 1, 0, sd::failureReply(*c.failure));
            else service->script("PUT", submitPath, sd::failureReply(*c.failure), 1);
            service->clearRequests();
            ASSERT_TRUE(submit(c.failure));
            connectAgain();
            EXPECT_EQ(alertsText(), c.failure ? kUnknownAlert : QString("提示信息|%1|确定").arg(QXTool::kNetworkFailureText));
            closeAlerts();
            const int puts = int(service->requestsTo(submitPath).size());

            if (away) {
                showPage("id_QXFaultRepairViewController");
                ASSERT_TRUE(awaitIdle(rootPage()));
                showPage(Form::kIdentifier);
            }
            service->clearScripts();
            answerGeocode("{\"error\":\"Unable to geocode\"}");
            service->clearRequests();
            scrollTo(1000);
            ASSERT_TRUE(ui::tap("btn_submit"));
            QString covered;
            pf::Touch::tap(ui::find("btn_submit"), &covered);
            ASSERT_TRUE(awaitIdle(page()));
            ASSERT_TRUE(awaitIdle(rootPage())); // the list, once the report is complete
            EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
            EXPECT_EQ(faults->reports().size(), earlier.size() + 1);
            expectUntouched(earlier);
            const sd::FaultService::Report& filed = faults->reports().first();
            EXPECT_EQ(filed.fields.value("fault_desc"), earlier.first().fields.value("fault_desc"));
            EXPECT_EQ(filed.pictures.size(), 2);
            const QString id = filed.fields.value("faultid");
            // Looked up; or, its save never having left, the list read anew right before it goes.
            QStringList expected{"GET all"};
            if (!c.filed) expected << "PUT 001";
            EXPECT_EQ(faultCalls(), expected << "POST attach/pic/" + id << "POST attach/pic/" + id << "GET all");
            EXPECT_EQ(puts + int(service->requestsTo(submitPath).size()), c.failure ? (c.filed ? 1 : 2) : 1);
            EXPECT_EQ(hubCalls.last(), "id_QXFaultRepairViewController");
        }
    }
}

// A report the service filed but whose answer was lost outlives the application: killed
// and started anew, the form shows it as it was saved, photographs included, and 提交 finds
// it and sends its photographs; no second report is filed and the earlier report of the
// same entries stays as it was.
TEST_F(FaultFormTest, ALostSubmissionOutlivesARestartAndIsNotFiledTwice) {
    AppDelegate::App()->setCurrentlogionAccount(sd::AccountService::kDemoPhone);
    for (const LostSubmission& c : lostSubmissions()) {
        if (!c.filed) continue;
        SCOPED_TRACE(c.name);
        openForm();
        faults->setReportTime(QStringLiteral("2024-05-12 09:30:15"));
        fillAll(1);
        ASSERT_TRUE(submit());
        ASSERT_TRUE(awaitIdle(rootPage()));
        const QList<sd::FaultService::Report> earlier = faults->reports();
        faults->setReportTime(QStringLiteral("2024-06-12 09:31:15"));
        showPage(Form::kIdentifier);
        fillAll(2);
        faults->loseAnswer(sd::FaultService::Call::Submit, 1, 0, sd::failureReply(*c.failure));
        ASSERT_TRUE(submit(c.failure));
        EXPECT_EQ(alertsText(), kUnknownAlert);
        ASSERT_EQ(faults->reports().size(), earlier.size() + 1) << "the lost save was filed";

        killAndRestartApplication();
        service->clearScripts();
        answerGeocode("{\"error\":\"Unable to geocode\"}");
        openForm();
        EXPECT_EQ(ui::text("tv_faultsubscribe"), "3号楼整栋停电，楼道灯也不亮");
        EXPECT_EQ(ui::text("lb_district"), "乡镇");
        EXPECT_EQ(stripImages("scrollview_image").size(), 2);
        EXPECT_EQ(ui::text("lb_opensubmission"), "上次提交的报修结果正在核实：点击提交将先查询，不会重复报修");
        service->clearRequests();
        ASSERT_TRUE(submit());
        ASSERT_TRUE(awaitIdle(rootPage()));
        EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
        ASSERT_EQ(faults->reports().size(), earlier.size() + 1);
        const sd::FaultService::Report& filed = faults->reports().first();
        EXPECT_EQ(filed.pictures.size(), 2);
        EXPECT_EQ(service->requestsTo(rest("newbusi/fault/001")).size(), 0u);
        expectUntouched(earlier);
        EXPECT_EQ(hubCalls.last(), "id_QXFaultRepairViewController");
    }
}

// When the open report cannot be written down it is not sent: the customer is told, and
// the same 提交 files it once it can be written.
TEST_F(FaultFormTest, AReportThatCannotBeWrittenDownIsNotSent) {
    openForm();
    fillAll(1);
    const qsizetype earlier = faults->reports().size();
    service->clearRequests();
    {
        pf::HomeFile::FullDiskScope full;
        ASSERT_TRUE(submit());
    }
    EXPECT_EQ(alertsText(), "提示信息|无法保存报修记录，本次报修未发送，请检查手机存储空间后重试|确定");
    EXPECT_EQ(service->requestsTo(rest("newbusi/fault/001")).size(), 0u);
    EXPECT_EQ(faults->reports().size(), earlier);

    ASSERT_TRUE(submit());
    ASSERT_TRUE(awaitIdle(rootPage()));
    EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
    ASSERT_EQ(faults->reports().size(), earlier + 1);
    EXPECT_EQ(faults->reports().first().pictures.size(), 1);
    EXPECT_EQ(hubCalls.last(), "id_QXFaultRepairViewController");
}

// A photograph stored by the service whose answer was lost is not uploaded twice: the retry
// reads the report's pictures in the fault list and sends only the ones missing.
TEST_F(FaultFormTest, APhotoWhoseAnswerWasLostIsNotUploadedAgain) {
    openForm();
    fillAll(3);
    faults->loseAnswer(sd::FaultService::Call::Upload, 1, 1); // the second photograph
    service->clearRequests();
    scrollTo(1000);
    ASSERT_TRUE(ui::tap("btn_submit"));
    ASSERT_TRUE(waitUntil([&] { return service->unanswered() > 0; }));
    advance(46);
    ASSERT_TRUE(awaitIdle(page()));
    EXPECT_EQ(alertsText(), kPhotoFailedAlert);
    const QString id = faults->reports().first().fields.value("faultid");
    EXPECT_EQ(faults->reports().first().pictures.size(), 2);

    ASSERT_TRUE(submit());
    ASSERT_TRUE(awaitIdle(rootPage()));
    EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
    EXPECT_EQ(faults->reports().first().fields.value("faultid"), id);
    EXPECT_EQ(faults->reports().first().pictures.size(), 3);
    EXPECT_EQ(faults->calls(sd::FaultService::Call::Upload), 3);
    EXPECT_EQ(faults->reportsOf(sd::AccountService::kDemoPhone).size(), 3);
}

// "sessionisold" to a submission ends the session on the login page: nothing blames the
// network, nothing is retried.
TEST_F(FaultFormTest, AnExpiredSessionAtSubmissionLeadsToTheLoginPage) {
    openForm();
    fillAll(1);
    faults->fail(sd::FaultService::Call::Submit, "sessionisold", 1);
    service->clearRequests();
    ASSERT_TRUE(submit());
    ASSERT_TRUE(waitUntil([this] { return loginPagesShown > 0; }));
    runUntilIdle();
    EXPECT_EQ(loginPagesShown, 1);
    EXPECT_EQ(service->requestsTo(rest("logout")).size(), 1);
    EXPECT_EQ(service->requestsTo(rest("newbusi/fault/001")).size(), 1);
    EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
}

const QString kDescription = QStringLiteral("3号楼整栋停电，楼道灯也不亮");
const QString kOpenNotice = QStringLiteral("上次提交的报修结果正在核实：点击提交将先查询，不会重复报修");

// A report whose answer was lost in any way is shown as it was saved, photographs included,
// on the form opened again or after a kill and a new start, and 提交 (tapped twice) finds it
// by what it was saved with, whatever entries the form holds now: one report for the one
// intention, the earlier identical report untouched, and the customer told which report
// stands. With its entries, the photographs the form shows are its own, each once; with other
// entries, its own go. A report that never reached the service is filed as the form now
// stands, once; none is ever left without a photograph.
TEST_F(FaultFormTest, AnOpenReportIsFoundByWhatItWasSavedWithWhateverTheFormHoldsNow) {
    AppDelegate::App()->setCurrentlogionAccount(sd::AccountService::kDemoPhone);
    const QString longer = kDescription + "，电表箱冒烟";
    const struct {
        const char* name; bool restart; std::function<void()> change; bool changed; QList<int> shown;
    } variants[] = {
        {"a new start, as shown", true, [] {}, false, {0, 1}},
        {"a new start, one photograph more", true, [this] { page()->addPhoto(photo(2)); }, false, {0, 1, 2}},
        {"a new start, one photograph fewer", true, [this] { removePhoto(); }, false, {1}},
        {"a new start, no photographs", true, [this] { removePhoto(); removePhoto(); }, false, {}},
        {"left and opened again, the description a word longer", false, [&] { describe(longer); }, true, {0, 1}},
    };
    openForm();
    fillAll(2);
    ASSERT_TRUE(submit()); // the earlier identical report
    ASSERT_TRUE(awaitIdle(rootPage()));
    const QList<QByteArray> saved{jpeg(photo(0)), jpeg(photo(1))};
    for (const LostSubmission& c : lostAnswers()) {
        for (const auto& v : variants) {
            // Not at the service: the form as it stands goes, so it must be complete.
            if (!c.filed && (v.changed || v.shown.isEmpty())) continue;
            SCOPED_TRACE(c.name + ", " + v.name);
            const QList<sd::FaultService::Report> earlier = faults->reports();
            showPage(Form::kIdentifier);
            while (page()->currentUploadid() > 0) page()->removeUploadImage(0);
            fillAll(2);
            submitLost(c);
            if (v.restart) {
                restartOnTheForm();
            } else {
                showPage("id_QXFaultRepairViewController");
                ASSERT_TRUE(awaitIdle(rootPage()));
                showPage(Form::kIdentifier);
            }
            EXPECT_EQ(ui::text("tv_faultsubscribe"), kDescription);
            EXPECT_EQ(ui::text("tf_contactperson"), "王芳");
            EXPECT_EQ(stripImages("scrollview_image").size(), 2);
            EXPECT_EQ(ui::text("lb_opensubmission"), c.failure || c.closed ? kOpenNotice : QString());
            v.change();
            service->clearRequests();
            hubCalls.clear();
            submitTappedTwice();
            QList<QByteArray> shown;
            for (const int i : v.shown) shown << jpeg(photo(i));
            if (v.shown.isEmpty()) {
                EXPECT_EQ(alertsText(), "提示信息|请至少上传1张现场照片。|确定");
                EXPECT_TRUE(service->requestsTo(rest("newbusi/fault/")).isEmpty()) << "nothing sent";
                page()->addPhoto(photo(0));
                submitTappedTwice();
                shown = {jpeg(photo(0))};
            }

            ASSERT_EQ(faults->reports().size(), earlier.size() + 1) << "one report for the one intention";
            expectUntouched(earlier);
            const sd::FaultService::Report& filed = faults->reports().first();
            QList<QByteArray> pictures;
            for (const QString& id : filed.pictures) pictures << faults->picture(id);
            if (c.filed) {
                EXPECT_EQ(filed.fields.value("fault_desc"), kDescription);
                EXPECT_EQ(pictures, v.changed ? saved : shown) << "each photograph once";
                EXPECT_EQ(service->requestsTo(rest("newbusi/fault/001")).size(), 0u);
            } else {
                EXPECT_EQ(filed.fields.value("fault_desc"), kDescription);
                EXPECT_EQ(pictures, shown);
                EXPECT_EQ(service->requestsTo(rest("newbusi/fault/001")).size(), 1u);
            }
            if (c.filed && v.changed) {
                EXPECT_EQ(alertsText(), "提示信息|" + kEarlierFiled + "|确定");
                EXPECT_TRUE(hubCalls.isEmpty()) << "the changed form stays";
            } else {
                EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
                EXPECT_EQ(hubCalls.value(0), "id_QXFaultRepairViewController");
            }
            closeAlerts();
        }
    }
}

// Two accounts on one home keep their open reports apart: the other account's form shows
// nothing of the first one's and files its own; back on the first account its report is
// shown and found, never filed again.
TEST_F(FaultFormTest, TwoAccountsOnOneHomeKeepTheirOpenReportsApart) {
    const QString first = sd::AccountService::kDemoPhone, second = sd::AccountService::kSecondPhone;
    signInAs(first, sd::AccountService::kDemoPassword);
    openForm();
    fillAll(2);
    faults->loseAnswer(sd::FaultService::Call::Submit, 1, 0, sd::failureReply(sd::Failure::EmptyBody));
    ASSERT_TRUE(submit());
    EXPECT_EQ(alertsText(), kUnknownAlert);
    closeAlerts();
    const qsizetype firstReports = faults->reportsOf(first).size();

    signInAs(second, sd::AccountService::kSecondPassword);
    restartOnTheForm();
    EXPECT_EQ(ui::text("tv_faultsubscribe"), "");
    EXPECT_TRUE(stripImages("scrollview_image").isEmpty());
    EXPECT_EQ(ui::text("lb_opensubmission"), "");
    fillAll(1);
    ASSERT_TRUE(submit());
    ASSERT_TRUE(awaitIdle(rootPage()));
    EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
    ASSERT_EQ(faults->reportsOf(second).size(), 1);
    EXPECT_EQ(faults->reportsOf(second).first().pictures.size(), 1);

    signInAs(first, sd::AccountService::kDemoPassword);
    showPage(Form::kIdentifier);
    EXPECT_EQ(ui::text("tv_faultsubscribe"), kDescription);
    EXPECT_EQ(stripImages("scrollview_image").size(), 2);
    EXPECT_EQ(ui::text("lb_opensubmission"), kOpenNotice);
    service->clearRequests();
    ASSERT_TRUE(submit());
    ASSERT_TRUE(awaitIdle(rootPage()));
    EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
    EXPECT_EQ(faults->reportsOf(first).size(), firstReports);
    EXPECT_EQ(faults->reportsOf(first).first().pictures.size(), 2);
    EXPECT_EQ(faults->reportsOf(second).size(), 1);
    EXPECT_EQ(service->requestsTo(rest("newbusi/fault/001")).size(), 0u);
}
