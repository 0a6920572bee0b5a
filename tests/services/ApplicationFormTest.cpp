#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include "AppDelegate.h"
#include "Button.h"
#include "FailureReply.h"
#include "HomeFile.h"
#include "ImageView.h"
#include "Label.h"
#include "Paths.h"
#include "PhotoSource.h"
#include "QXBusiAcceotViewController.h"
#include "QXCertPhoto.h"
#include "QXNetRequest.h"
#include "QXPickerPanel.h"
#include "QXTool.h"
#include "QXWaitingOverlay.h"
#include "Strings.h"
#include "Touch.h"
#include "UserDefaults.h"
#include "ServicesTestSupport.h"

TEST(ApplicationFormRules, ChecksRunInOrderWithTheirMessages) {
    const QXTextMap all{{"reason", "新装"}, {"cons_sort_code", "01"}, {"cert_type_code", "01"},
                        {"city", "990100"}, {"county", "990101"},    {"township", "99010101"}};
    auto without = [&](const char* key) { QXTextMap v = all; v.remove(QString::fromLatin1(key)); return v; };
    const struct { QXTextMap values; QString mobile, home, name, cert; std::optional<QString> expected; } cases[] = {
        {{}, "", "", "", "", QStringLiteral("请选择业务类型！")},
        {without("cons_sort_code"), "13912345678", "", "王芳", "110101199001011234", QStringLiteral("请选择用户类型！")},
        {without("cert_type_code"), "13912345678", "", "王芳", "x", QStringLiteral("请选择证件类型！")},
        {without("city"), "", "", "", "", QStringLiteral("请选择城市！")},
        {without("county"), "", "", "", "", QStringLiteral("请选择区县！")},
        {without("township"), "", "", "", "", QStringLiteral("请选择乡镇或街道！")},
        {all, "12912345678", "", "王芳", "110101199001011234", QStringLiteral("请输入正确的手机号！")},
        {all, "139123456789", "", "王芳", "110101199001011234", QStringLiteral("请输入正确的手机号！")},
        {all, "13912345678", "12345678", "王芳", "110101199001011234", QStringLiteral("请输入正确固定电话！")},
        {all, "13912345678", "010-1234567", "王芳", "110101199001011234", QStringLiteral("请输入正确固定电话！")},
        {all, "13912345678", "0371-62345678-12", "王", "110101199001011234", QStringLiteral("联系人名称不能少于2个字符，请重新输入！")},
        {all, "13912345678", "", "王芳", "1", QStringLiteral("请输入正确的证件号码！")},
        {all, "13912345678", "", "王芳", "1101011990010", QStringLiteral("请输入正确的身份证号码！")},
        {all, "13912345678", "", "王芳", "11010119900101123", std::nullopt}, // pattern only: 17 pass
        {all, "13912345678", "62345678", "王芳", "110101900101123", std::nullopt},       // the older 15 digits
        {all, "13912345678", "020-2345678", "王芳", "11010119900101123x", std::nullopt},
        {all, "13912345678", "", "王芳", "11010119900101123X", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QXBusiAcceotViewController::firstFailure(c.values, c.mobile, c.home, c.name, c.cert), c.expected)
            << c.mobile.toStdString() << " " << c.cert.toStdString();
    QXTextMap passport = all;
    passport.insert("cert_type_code", "02");
    EXPECT_EQ(QXBusiAcceotViewController::firstFailure(passport, "13912345678", "", "王芳", "E1"), std::nullopt);
}

TEST(PickerRules, IndexOfACodeIsZeroWhenTheCodeIsMissing) {
    const QList<QXTextMap> list{{{"code", "a"}, {"value", "A"}}, {{"code", "b"}, {"value", "B"}}};
    EXPECT_EQ(QXPickerPanel::GetDicIndexByCode("b", list), 1);
    EXPECT_EQ(QXPickerPanel::GetDicIndexByCode("z", list), 0);
    EXPECT_EQ(QXPickerPanel::GetDicIndexByCode("a", {}), 0);
    EXPECT_EQ(QXPickerPanel::GetDicValueByCode("b", list), "B");
    EXPECT_FALSE(QXPickerPanel::GetDicValueByCode("z", list));
}

namespace {
// A JPEG with an EXIF orientation tag (6: rotate 90 degrees clockwise to view).
QByteArray withOrientation(const QByteArray& jpeg, quint8 orientation) {
    const QByteArray exif = QByteArray("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0", 25) +
                            char(orientation) + QByteArray(6, '\0');
    QByteArray segment("\xff\xe1");
    segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xff)).append(exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}
} // namespace

TEST(CertPhoto, ExifOrientationIsAppliedAsImageMagickDoes) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.jpg"), rotated = dir.filePath("rotated.jpg");
    // 60 x 40, left half blue.
    ASSERT_EQ(tool::run("/usr/bin/convert", {"-size", "60x40", "xc:red", "-fill", "blue", "-draw", "rectangle 0,0 29,39",
                                              "-quality", "100", plain}), "");
    QFile in(plain), out(rotated);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
    out.write(withOrientation(in.readAll(), 6));
    out.close();
    ASSERT_EQ(tool::run("/usr/bin/identify", {"-format", "%[orientation]", rotated}), "RightTop");
    const QImage upright = pf::PhotoSource::readUpright(rotated);
    EXPECT_EQ(QString("%1 %2").arg(upright.width()).arg(upright.height()),
              tool::run("/usr/bin/convert", {rotated, "-auto-orient", "-format", "%w %h", "info:"}));
    EXPECT_EQ(upright.size(), QSize(40, 60));
    // ImageMagick's upright picture is blue on top and red below; so must ours be.
    for (const QPoint p : {QPoint(20, 5), QPoint(20, 55)}) {
        const QString oracle = tool::run("/usr/bin/convert", {rotated, "-auto-orient", "-format",
                                                              QString("%[fx:p{%1,%2}.b>0.5]").arg(p.x()).arg(p.y()), "info:"});
        EXPECT_EQ(qBlue(upright.pixel(p)) > 128 ? "1" : "0", oracle) << p.y();
    }
    EXPECT_EQ(pf::PhotoSource::centredSquare(upright.size()), QRect(0, 10, 40, 40));
}

TEST(CertPhoto, UploadIsA400SquareJpegInBase64) {
    QImage image(123, 77, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QByteArray jpeg = QByteArray::fromBase64(QXCertPhoto::imageToBase64(image).toLatin1());
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    EXPECT_EQ(QImage::fromData(jpeg, "JPEG").size(), QSize(400, 400));
    EXPECT_TRUE(QXCertPhoto::imageToBase64(QImage()).isEmpty());
}

const QString kOutcomeUnknown = QStringLiteral("提交结果未知：请在申请列表中查看，或稍后再次提交（不会重复申请）");
const QString kPhotoNotSentAlert = QStringLiteral("提示信息|申请已提交，证件照片上传失败！|确定");
const QString kSavedAlert = QStringLiteral("提示信息|提交成功，请返回！|确定");
const QString kAlreadyFiledAlert = QStringLiteral("提示信息|该申请已提交成功，无需重复提交，请返回！|确定");
const QString kEarlierFiledAlert = QStringLiteral(
    "提示信息|上次提交的申请已受理（未重复申请）；表单中的修改未提交，如需另行申请请再次提交|确定");

class ApplicationFormPageTest : public ServicePagesTest {
protected:
    QXBusiAcceotViewController* openForm() {
        auto* page = open<QXBusiAcceotViewController>(QXBusiAcceotViewController::kIdentifier);
        EXPECT_TRUE(awaitIdle(page));
        return page;
    }
    void chooseAll() {
        choose("btn_busitype", 0);
        choose("btn_constype", 0);
        choose("btn_certtype", 0);
        choose("btn_city", 0);
        choose("btn_county", 0);
        choose("btn_township", 0);
    }
    void fillTexts() {
        fill("txtContactName", "王芳");
        fill("txtMobile", "13912345678");
        fill("txtelec_addr", "南池子大街12号");
        fill("txtCertNo", "110101199001011234");
    }
    // Lets a request end in its failure: one that gets no answer meets its time-out.
    // `path` is the failing request's, `before` how often the double had it before the tap.
    void settle(QXBusiAcceotViewController* page, std::optional<sd::Failure> failure = std::nullopt,
                const QString& path = {}, qsizetype before = 0) {
        if (failure == sd::Failure::NoAnswer) {
            ASSERT_TRUE(waitUntil([&] { return service->requestsTo(rest(path)).size() > before; }));
            // Held by the double (a lookup before it may have been answered meanwhile).
            ASSERT_TRUE(waitUntil([&] { return service->unanswered() > unansweredSeen; }));
            unansweredSeen = service->unanswered();
            runUntilIdle();
            advance(QXNetRequest::kPostTimeout + 1);
        }
        ASSERT_TRUE(awaitIdle(page));
    }
    int unansweredSeen = 0;
    // 提交 tapped twice before anything came back, then its end.
    void submitTappedTwice(QXBusiAcceotViewController* page) {
        ASSERT_TRUE(ui::tap("btn_lastsubmit"));
        QString covered;
        pf::Touch::tap(ui::find("btn_lastsubmit"), &covered);
        settle(page);
    }
    static std::optional<sd::Failure> kind(const sd::Reply& reply) {
        if (reply.fault == sd::Reply::Fault::NoAnswer) return sd::Failure::NoAnswer;
        return std::nullopt;
    }
    qsizetype sent(const QString& path) const { return service->requestsTo(rest(path)).size(); }
    // Arranges the save's answer to be lost as `c` says, taps 提交 and lets it end.
    void submitLost(QXBusiAcceotViewController* page, const LostSubmission& c) {
        if (!c.failure && !c.closed) refuseConnectionsAfter(rest("business/acceptlist"));
        else if (c.filed) busi->loseAnswer(sd::ServiceApplicationService::Call::Save, 1, c.instead());
        else service->script("PUT", rest("business/accept"), sd::failureReply(*c.failure), 1);
        const int before = saves();
        ASSERT_TRUE(ui::tap("btn_lastsubmit"));
        settle(page, c.failure, "business/accept", before);
        connectAgain();
        EXPECT_EQ(alertsText(), QString("提示信息|%1|确定")
                                    .arg(c.failure || c.closed ? kOutcomeUnknown : QString::fromUtf8(QXTool::kNetworkFailureText)));
        closeAlerts();
    }
    QString recordFile() const {
        const QStringList records = QDir(openSubmissionStore()).entryList({"*.json"}, QDir::Files);
        return records.size() == 1 ? openSubmissionStore() + "/" + records.first() : QString();
    }
    // The submit button is on screen and takes a finger (no cover left over it).
    static bool submitUsable(QXBusiAcceotViewController* page) {
        return !QXWaitingOverlay::isShown(page->view()) && pf::Touch::whyUntouchable(ui::find("btn_lastsubmit")).isEmpty();
    }
    // Applications filed or amended (the application list shares the path's start).
    int saves() const {
        int n = 0;
        for (const sd::Request& r : service->requestsTo(rest("business/accept")))
            n += !r.path.startsWith(rest("business/acceptlist"));
        return n;
    }
    QString photoFile() {
        const QString path = home() + "/photo.png";
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path);
        return path;
    }
};

TEST_F(ApplicationFormPageTest, LoadsTheCodeTablesThenTheCitiesAndPrefillsTheMobile) {
    openForm();
    QStringList paths;
    for (const sd::Request& r : service->requests()) paths << r.path.mid(rest(QString()).size());
    EXPECT_EQ(paths, (QStringList{"business/code/all", "business/addr/02/990000"}));
    EXPECT_EQ(ui::text("txtMobile"), sd::AccountService::kDemoPhone);
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    EXPECT_EQ(alertsText(), "提示信息|请选择业务类型！|确定");
}

TEST_F(ApplicationFormPageTest, ACityChoiceClearsCountyAndTownshipAndCancelChangesNothing) {
    auto* page = openForm();
    ASSERT_TRUE(ui::tap("btn_certtype"));
    EXPECT_EQ(page->picker()->selectedRow(), 1); // the second certificate type first
    ASSERT_TRUE(ui::tap("btn_picker_cancel"));
    EXPECT_FALSE(page->busiValue().contains("cert_type_code"));
    chooseAll();
    fillTexts();
    EXPECT_EQ(ui::text("btn_township"), "东华门街道");
    choose("btn_city", 1);
    EXPECT_FALSE(page->busiValue().contains("county"));
    EXPECT_FALSE(page->busiValue().contains("township"));
    EXPECT_EQ(ui::text("btn_county"), "");
    EXPECT_EQ(ui::text("btn_city"), "北岭市");
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    EXPECT_EQ(alertsText(), "提示信息|请选择区县！|确定");
}

TEST_F(ApplicationFormPageTest, SubmitWithoutPhotoSavesTheApplication) {
    auto* page = openForm();
    chooseAll();
    fillTexts();
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    ASSERT_TRUE(awaitIdle(page));
    EXPECT_EQ(alertsText(), "提示信息|提交成功，请返回！|确定");
    const auto& saved = busi->applications(sd::AccountService::kDemoPhone);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().fields.value("reason"), "新装");
    EXPECT_EQ(saved.first().fields.value("township"), "99010101");
    EXPECT_EQ(saved.first().fields.value("cert_name"), "居民身份证");
    EXPECT_TRUE(service->requestsTo(rest("business/pic")).isEmpty());
}

// When the open application cannot be written down it is not saved at the service: the
// customer is told, and the same 提交 saves it once it can be written.
TEST_F(ApplicationFormPageTest, AnApplicationThatCannotBeWrittenDownIsNotSaved) {
    auto* page = openForm();
    chooseAll();
    fillTexts();
    {
        pf::HomeFile::FullDiskScope full;
        ASSERT_TRUE(ui::tap("btn_lastsubmit"));
        ASSERT_TRUE(awaitIdle(page));
    }
    EXPECT_EQ(alertsText(), "提示信息|无法保存申请记录，本次申请未发送，请检查手机存储空间后重试|确定");
    EXPECT_EQ(saves(), 0);
    EXPECT_TRUE(busi->applications(sd::AccountService::kDemoPhone).isEmpty());

    closeAlerts();
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    ASSERT_TRUE(awaitIdle(page));
    EXPECT_EQ(alertsText(), "提示信息|提交成功，请返回！|确定");
    EXPECT_EQ(busi->applications(sd::AccountService::kDemoPhone).size(), 1);
}

TEST_F(ApplicationFormPageTest, SubmitWithPhotoUploadsItAndTheUploadReplyDecidesTheMessage) {
    auto* page = openForm();
    chooseAll();
    fillTexts();
    ASSERT_TRUE(page->photoSource()->pickFile(photoFile()));
    ASSERT_TRUE(page->isImageChanged());
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    ASSERT_TRUE(awaitIdle(page));
    EXPECT_EQ(alertsText(), "提示信息|提交成功，请返回！|确定");
    const auto& saved = busi->applications(sd::AccountService::kDemoPhone);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(QImage::fromData(saved.first().picture, "JPEG").size(), QSize(400, 400));
    EXPECT_EQ(service->requestsTo(rest("business/pic/" + saved.first().bussid)).size(), 1);

    // The same entries again: filed already, nothing is sent.
    closeAlerts();
    const qsizetype requests = service->requests().size();
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    ASSERT_TRUE(awaitIdle(page));
    EXPECT_EQ(alertsText(), kAlreadyFiledAlert);
    EXPECT_EQ(service->requests().size(), requests);

    // Another applicant is another application.
    closeAlerts();
    fill("txtContactName", "李娜");
    service->script("POST", rest("business/pic/{id}"), sd::Reply::xml("<response><result>systemerror</result></response>"));
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    ASSERT_TRUE(awaitIdle(page));
    EXPECT_EQ(alertsText(), "提示信息|申请已提交，证件照片上传失败！|确定");
    EXPECT_EQ(busi->applications(sd::AccountService::kDemoPhone).size(), 2);
}

TEST_F(ApplicationFormPageTest, ARefusedSaveKeepsTheEntries) {
    auto* page = openForm();
    chooseAll();
    fillTexts();
    service->script("PUT", rest("business/accept"), sd::resultWord("systemerror"), 1);
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    ASSERT_TRUE(awaitIdle(page));
    EXPECT_EQ(alertsText(), "提示信息|提交失败！|确定");
    EXPECT_EQ(ui::text("txtContactName"), "王芳");
    EXPECT_EQ(ui::text("lb_opensubmission"), "") << "nothing of it stands";
}

TEST_F(ApplicationFormPageTest, ThePhotoSheetOffersTheAlbumAndTheAlbumPicks) {
    auto* page = openForm();
    QDir().mkpath(pf::Paths::documentsDirectory() + "/album");
    QFile::copy(photoFile(), pf::Paths::documentsDirectory() + "/album/a.png");
    page->UesrImageClicked();
    EXPECT_EQ(alertsText(), "选择证件照片||取消,拍照,从相册选择");
    ASSERT_TRUE(ui::pressAlert(0));
    EXPECT_FALSE(page->isImageChanged());
    pf::PhotoSource::setHasCamera(false);
    page->UesrImageClicked();
    pf::PhotoSource::setHasCamera(true);
    EXPECT_EQ(alertsText(), "选择证件照片||取消,从相册选择");
    ASSERT_TRUE(ui::pressAlert(1));
    runUntilIdle();
    ASSERT_TRUE(ui::tap("album_0"));
    runUntilIdle();
    EXPECT_TRUE(page->isImageChanged());
    auto* image = ui::find<pf::ImageView>("productImage");
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->image().isNull());
}

TEST_F(ApplicationFormPageTest, TheCameraTakesTheConfiguredPicture) {
    auto* page = openForm();
    page->UesrImageClicked();
    ASSERT_TRUE(ui::pressAlert(1));
    EXPECT_TRUE(page->isImageChanged());
}

// Every way the photograph upload can fail: the retry only uploads, to the application
// already filed; nothing is filed twice.
TEST_F(ApplicationFormPageTest, ARetryAfterAFailedUploadSendsThePhotoToTheFiledApplication) {
    QList<std::pair<std::string, sd::Reply>> failures;
    for (sd::Failure f : sd::allFailures()) failures.append({sd::failureName(f), sd::failureReply(f)});
    for (const char* word : {"systemerror", "error"}) failures.append({word, sd::resultWord(word)});
    int filed = 0;
    for (const auto& [name, reply] : failures) {
        SCOPED_TRACE(name);
        auto* page = openForm();
        chooseAll();
        fillTexts();
        ASSERT_TRUE(page->photoSource()->pickFile(photoFile()));
        service->script("POST", rest("business/pic/{id}"), reply, 1);
        const int savesBefore = saves();
        const qsizetype uploads = sent("business/pic");
        ASSERT_TRUE(ui::tap("btn_lastsubmit"));
        settle(page, kind(reply), "business/pic", uploads);
        EXPECT_EQ(alertsText(), "提示信息|申请已提交，证件照片上传失败！|确定");
        closeAlerts();
        ASSERT_TRUE(submitUsable(page));

        ASSERT_TRUE(ui::tap("btn_lastsubmit"));
        settle(page);
        EXPECT_EQ(alertsText(), "提示信息|提交成功，请返回！|确定");
        closeAlerts();
        EXPECT_EQ(saves(), savesBefore + 1) << "the retry files nothing";
        const auto& saved = busi->applications(sd::AccountService::kDemoPhone);
        ASSERT_EQ(saved.size(), ++filed);
        EXPECT_EQ(QImage::fromData(saved.last().picture, "JPEG").size(), QSize(400, 400));
        EXPECT_EQ(service->requestsTo(rest("business/pic/" + saved.last().bussid)).size(), 2);
    }
}

// A changed form after a refused photograph: the photograph still goes to the application
// filed, the customer is told so, and the next 提交 files the changed form.
TEST_F(ApplicationFormPageTest, AChangedFormAfterAFailedUploadCompletesTheFiledOneFirst) {
    auto* page = openForm();
    chooseAll();
    fillTexts();
    ASSERT_TRUE(page->photoSource()->pickFile(photoFile()));
    service->script("POST", rest("business/pic/{id}"), sd::resultWord("systemerror"), 1);
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    settle(page);
    closeAlerts();
    fill("txtContactName", "李娜");
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    settle(page);
    EXPECT_EQ(alertsText(), kEarlierFiledAlert);
    closeAlerts();
    ASSERT_EQ(busi->applications(sd::AccountService::kDemoPhone).size(), 1);
    EXPECT_FALSE(busi->applications(sd::AccountService::kDemoPhone).first().picture.isEmpty());
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    settle(page);
    EXPECT_EQ(alertsText(), kSavedAlert);
    const auto& saved = busi->applications(sd::AccountService::kDemoPhone);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved.first().fields.value("cons_name"), "王芳");
    EXPECT_EQ(saved.last().fields.value("cons_name"), "李娜");
    EXPECT_FALSE(saved.last().picture.isEmpty());
}

// A save whose answer does not come or does not read says its outcome is not known and
// leaves the form to be sent again; two quick taps send one.
TEST_F(ApplicationFormPageTest, EveryFailedSaveIsAnsweredAndTheFormStaysUsable) {
    const QString unknown = QString("提示信息|%1|确定").arg(kOutcomeUnknown);
    const QHash<sd::Failure, QString> alerts{{sd::Failure::EmptyBody, unknown},
                                             {sd::Failure::ErrorPage, unknown},
                                             {sd::Failure::Unreadable, unknown},
                                             {sd::Failure::NoAnswer, unknown}};
    auto* page = openForm();
    chooseAll();
    fillTexts();
    for (sd::Failure f : sd::allFailures()) {
        SCOPED_TRACE(sd::failureName(f));
        service->script("PUT", rest("business/accept"), sd::failureReply(f), 1);
        const int before = saves();
        QString refused;
        ASSERT_TRUE(ui::tap("btn_lastsubmit"));
        EXPECT_FALSE(pf::Touch::tap(ui::find("btn_lastsubmit"), &refused)) << "covered while the save runs";
        settle(page, f, "business/accept", before);
        EXPECT_EQ(saves(), before + 1);
        EXPECT_EQ(alertsText(), alerts.value(f));
        closeAlerts();
        EXPECT_TRUE(submitUsable(page));
        EXPECT_EQ(ui::text("txtContactName"), "王芳");
    }
    EXPECT_TRUE(busi->applications(sd::AccountService::kDemoPhone).isEmpty());
}

// "succeed" without naming the application: it is filed, so it is never filed again; the
// application list names it and the photograph goes to it.
TEST_F(ApplicationFormPageTest, ASavedApplicationWithoutIdentifierIsNeverFiledAgain) {
    auto* page = openForm();
    chooseAll();
    fillTexts();
    ASSERT_TRUE(page->photoSource()->pickFile(photoFile()));
    busi->setBareSaveAnswer(true);
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    settle(page);
    EXPECT_EQ(alertsText(), kSavedAlert);
    const auto& saved = busi->applications(sd::AccountService::kDemoPhone);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(QImage::fromData(saved.first().picture, "JPEG").size(), QSize(400, 400));
    EXPECT_EQ(sent("business/pic/" + saved.first().bussid), 1);
    EXPECT_EQ(saves(), 1);
}

// A "succeed" the list does not confirm (the service answered so without filing): the
// photograph is said not sent, and a retry only looks again.
TEST_F(ApplicationFormPageTest, ASaveAnsweredWithoutIdentifierIsNotReportedAsComplete) {
    auto* page = openForm();
    chooseAll();
    fillTexts();
    ASSERT_TRUE(page->photoSource()->pickFile(photoFile()));
    service->script("PUT", rest("business/accept"), sd::resultWord("succeed"), 1);
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(ui::tap("btn_lastsubmit"));
        settle(page);
        EXPECT_EQ(alertsText(), kPhotoNotSentAlert);
        closeAlerts();
    }
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(sent("business/acceptlist"), 3) << "what it held before, then one look per tap";
    EXPECT_TRUE(service->requestsTo(rest("business/pic")).isEmpty());
}

// Applications of the same entries already stand at the service (filed a month ago and a
// minute ago, each with its photograph). A new one whose save is lost in any way, filed or
// not, is filed exactly once with its own photograph, whether 提交 is tapped again (twice)
// on the form or on the form opened anew; the earlier ones stay as they were. A connection
// never made proves nothing left: the next 提交 saves without a look-up.
TEST_F(ApplicationFormPageTest, ALostSaveIsNeverTakenForAnEarlierApplicationOfTheSameEntries) {
    const QString phone = sd::AccountService::kDemoPhone;
    QImage other(200, 300, QImage::Format_RGB32);
    other.fill(Qt::darkMagenta);
    ASSERT_TRUE(other.save(home() + "/other.png"));
    const auto fill = [&] {
        auto* page = openForm();
        chooseAll();
        fillTexts();
        return page;
    };
    for (const LostSubmission& c : lostSubmissions()) {
        for (const bool reopen : {false, true}) {
            SCOPED_TRACE(c.name + (reopen ? ", form opened again" : ", same form"));
            for (const char* time : {"20240512093015", "20240612093015"}) {
                busi->setCreateTime(QString::fromLatin1(time));
                auto* page = fill();
                ASSERT_TRUE(page->photoSource()->pickFile(photoFile()));
                ASSERT_TRUE(ui::tap("btn_lastsubmit"));
                settle(page);
                ASSERT_EQ(alertsText(), kSavedAlert);
                closeAlerts();
            }
            const QList<sd::ServiceApplicationService::Application> earlier = busi->applications(phone);
            busi->setCreateTime(QStringLiteral("20240612093115"));

            auto* page = fill();
            ASSERT_TRUE(page->photoSource()->pickFile(home() + "/other.png"));
            if (!c.failure) refuseConnectionsAfter(rest("business/acceptlist"));
            else if (c.filed) busi->loseAnswer(sd::ServiceApplicationService::Call::Save, 1, sd::failureReply(*c.failure));
            else service->script("PUT", rest("business/accept"), sd::failureReply(*c.failure), 1);
            const int before = saves();
            ASSERT_TRUE(ui::tap("btn_lastsubmit"));
            settle(page, c.failure, "business/accept", before);
            connectAgain();
            EXPECT_EQ(alertsText(), QString("提示信息|%1|确定").arg(c.failure ? kOutcomeUnknown : QString::fromUtf8(QXTool::kNetworkFailureText)));
            closeAlerts();

            if (reopen) {
                page = fill();
                ASSERT_TRUE(page->photoSource()->pickFile(home() + "/other.png"));
            }
            const qsizetype lists = sent("business/acceptlist");
            submitTappedTwice(page);
            EXPECT_EQ(alertsText(), kSavedAlert);
            closeAlerts();
            // Looked up; or, its save never having left, the list read anew right before it goes.
            EXPECT_EQ(sent("business/acceptlist"), lists + 1);
            EXPECT_EQ(saves(), before + (c.filed || !c.failure ? 1 : 2));
            const auto& saved = busi->applications(phone);
            ASSERT_EQ(saved.size(), earlier.size() + 1);
            for (qsizetype i = 0; i < earlier.size(); ++i) {
                EXPECT_EQ(saved.at(i).picture, earlier.at(i).picture) << "earlier application " << i;
                EXPECT_EQ(saved.at(i).fields, earlier.at(i).fields);
            }
            EXPECT_EQ(saved.last().fields, earlier.last().fields) << "the same entries";
            const QImage stored = QImage::fromData(saved.last().picture, "JPEG");
            ASSERT_EQ(stored.size(), QSize(400, 400));
            EXPECT_GT(QColor(stored.pixel(200, 200)).red(), 64) << "its own photograph";
            EXPECT_EQ(sent("business/pic/" + saved.last().bussid), 1);
        }
    }
}

// A photograph whose upload failed: the retry asks what the application holds first. The
// double keeps "add" and "update" apart (a second "add" is refused), as the service may.
TEST_F(ApplicationFormPageTest, APhotoRetryAsksWhatTheApplicationHoldsAndNeverAddsTwice) {
    const QString phone = sd::AccountService::kDemoPhone;
    const struct { const char* name; bool lost; bool otherPhoto; QStringList types; } cases[] = {
        {"stored, answer lost", true, false, {"add"}},
        {"stored, answer lost, another photograph picked", true, true, {"add", "update"}},
        {"refused", false, false, {"add", "add"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = openForm();
        chooseAll();
        fillTexts();
        ASSERT_TRUE(page->photoSource()->pickFile(photoFile()));
        if (c.lost) busi->loseAnswer(sd::ServiceApplicationService::Call::Picture);
        else service->script("POST", rest("business/pic/{id}"), sd::resultWord("systemerror"), 1);
        const qsizetype uploads = sent("business/pic");
        ASSERT_TRUE(ui::tap("btn_lastsubmit"));
        settle(page, c.lost ? std::optional(sd::Failure::NoAnswer) : std::nullopt, "business/pic", uploads);
        EXPECT_EQ(alertsText(), kPhotoNotSentAlert);
        closeAlerts();
        QImage other(200, 300, QImage::Format_RGB32);
        other.fill(Qt::darkMagenta);
        if (c.otherPhoto) {
            ASSERT_TRUE(other.save(home() + "/other.png"));
            ASSERT_TRUE(page->photoSource()->pickFile(home() + "/other.png"));
        }
        const int savesBefore = saves();
        submitTappedTwice(page);
        EXPECT_EQ(alertsText(), kSavedAlert);
        closeAlerts();
        EXPECT_EQ(saves(), savesBefore);
        const auto& saved = busi->applications(phone);
        const QString id = saved.last().bussid;
        EXPECT_EQ(sent("business/image/" + id), 1);
        QStringList types;
        for (const sd::Request& r : service->requestsTo(rest("business/pic/" + id))) types << QString::fromLatin1(r.header("type"));
        EXPECT_EQ(types, c.types);
        const QImage stored = QImage::fromData(saved.last().picture, "JPEG");
        EXPECT_EQ(stored.size(), QSize(400, 400));
        EXPECT_EQ(QColor(stored.pixel(200, 200)).red() > 64, c.otherPhoto) << "the photograph last picked";
    }
}

// Code tables that do not come: the customer is told and gets them on a retry, at once
// or from the empty business-type choice later.
TEST_F(ApplicationFormPageTest, FailedCodeTablesAreOfferedAgain) {
    const QString offer = "提示信息|数据加载失败，请重试|取消,重试";
    QList<std::pair<std::string, sd::Reply>> failures;
    for (sd::Failure f : sd::allFailures()) failures.append({sd::failureName(f), sd::failureReply(f)});
    failures.append({"systemerror", sd::resultWord("systemerror")});
    for (const auto& [name, reply] : failures) {
        SCOPED_TRACE(name);
        service->script("GET", rest("business/code/all"), reply, 2);
        qsizetype tables = sent("business/code/all");
        auto* page = open<QXBusiAcceotViewController>(QXBusiAcceotViewController::kIdentifier);
        settle(page, kind(reply), "business/code/all", tables);
        EXPECT_EQ(alertsText(), offer);
        ASSERT_TRUE(ui::pressAlert(0)); // 取消: the cities still come
        settle(page);
        ASSERT_TRUE(ui::tap("btn_busitype"));
        EXPECT_FALSE(page->picker()->isShown());
        EXPECT_EQ(alertsText(), offer);
        tables = sent("business/code/all");
        ASSERT_TRUE(ui::pressAlert(1)); // 重试, failing once more
        settle(page, kind(reply), "business/code/all", tables);
        ASSERT_TRUE(ui::pressAlert(1)); // 重试 from the alert: the tables come
        settle(page);
        EXPECT_TRUE(alertsText().isEmpty());
        choose("btn_busitype", 0);
        EXPECT_EQ(page->busiValue().value("reason"), "新装");
        choose("btn_city", 0);
        EXPECT_EQ(ui::text("btn_city"), "中州市");
        service->clearScripts();
    }
}

// "sessionisold" to a save ends the session on the login page instead of a failure alert.
TEST_F(ApplicationFormPageTest, AnExpiredSessionAtSavingLeadsToTheLoginPage) {
    auto* page = openForm();
    chooseAll();
    fillTexts();
    service->script("PUT", rest("business/accept"), sd::resultWord("sessionisold"), 1);
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    settle(page);
    ASSERT_TRUE(waitUntil([this] { return loginPagesShown > 0; }));
    runUntilIdle();
    EXPECT_EQ(loginPagesShown, 1);
    EXPECT_EQ(sent("logout"), 1);
    EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
}

const QString kOpenNotice = QStringLiteral("上次提交的申请结果正在核实：点击提交将先查询，不会重复申请");
const QString kDamagedNotice = QStringLiteral("上次提交的申请记录可能已丢失，结果未知：请先在申请列表中查看");
const QString kDamagedQuestion = QStringLiteral(
    "提示信息|上次提交的申请记录可能已丢失，该申请可能已提交成功。请先在申请列表中查看，仍要提交吗？|取消,仍要提交");

// An application whose answer was lost in any way is shown on the form opened again (or
// after a kill and a new start) as it was saved, and 提交 (tapped twice) finds it by what it
// was saved with: filed, the customer is told so and only its photograph goes; not at the
// service, the form as it now stands is filed, once. The earlier identical application
// stays as it was, and a second 提交 of what was just filed says so and sends nothing.
TEST_F(ApplicationFormPageTest, AnOpenApplicationIsFoundByWhatItWasSavedWith) {
    const QString phone = sd::AccountService::kDemoPhone;
    AppDelegate::App()->setCurrentlogionAccount(phone);
    QImage other(200, 300, QImage::Format_RGB32);
    other.fill(Qt::darkMagenta);
    ASSERT_TRUE(other.save(home() + "/other.png"));
    const struct { const char* name; bool restart; const char* field; const char* text; } variants[] = {
        {"opened again as shown", false, nullptr, nullptr},
        {"opened again, 固定电话 added", false, "txtHomePhone", "0371-62345678"},
        {"a new start, as shown", true, nullptr, nullptr},
        {"a new start, one character of the name changed", true, "txtContactName", "王芬"},
    };
    auto* page = openForm();
    chooseAll();
    fillTexts();
    ASSERT_TRUE(page->photoSource()->pickFile(photoFile()));
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    settle(page);
    ASSERT_EQ(alertsText(), kSavedAlert); // the earlier identical application
    closeAlerts();
    for (const LostSubmission& c : lostAnswers()) {
        for (const auto& v : variants) {
            if (!c.filed && v.field && v.restart) continue;
            SCOPED_TRACE(c.name + ", " + v.name);
            const QList<sd::ServiceApplicationService::Application> earlier = busi->applications(phone);
            page = openForm();
            chooseAll();
            fillTexts();
            ASSERT_TRUE(page->photoSource()->pickFile(home() + "/other.png"));
            submitLost(page, c);
            if (v.restart) killAndRestartApplication();
            page = openForm();
            EXPECT_EQ(ui::text("txtContactName"), "王芳");
            EXPECT_EQ(ui::text("btn_township"), "东华门街道");
            EXPECT_FALSE(ui::find<pf::ImageView>("productImage")->image().isNull());
            EXPECT_EQ(ui::text("lb_opensubmission"), c.failure || c.closed ? kOpenNotice : QString());
            if (v.field) fill(v.field, QString::fromUtf8(v.text));
            const int saves0 = saves();
            submitTappedTwice(page);

            const auto& saved = busi->applications(phone);
            ASSERT_EQ(saved.size(), earlier.size() + 1) << "one application for the one intention";
            for (qsizetype i = 0; i < earlier.size(); ++i) {
                EXPECT_EQ(saved.at(i).picture, earlier.at(i).picture) << "earlier application " << i;
                EXPECT_EQ(saved.at(i).fields, earlier.at(i).fields);
            }
            const QImage stored = QImage::fromData(saved.last().picture, "JPEG");
            EXPECT_GT(QColor(stored.pixel(200, 200)).red(), 64) << "its own photograph";
            EXPECT_EQ(sent("business/pic/" + saved.last().bussid), 1);
            const bool changed = v.field != nullptr;
            if (c.filed) {
                EXPECT_EQ(saved.last().fields, earlier.first().fields) << "as it was saved";
                EXPECT_EQ(saves(), saves0);
                EXPECT_EQ(alertsText(), changed ? kEarlierFiledAlert : kSavedAlert);
            } else {
                if (changed) { EXPECT_EQ(saved.last().fields.value(v.field == QString("txtHomePhone") ? "homephone" : "cons_name"), QString::fromUtf8(v.text)); }
                EXPECT_EQ(saves(), saves0 + 1);
                EXPECT_EQ(alertsText(), kSavedAlert);
            }
            closeAlerts();
            if (c.filed && changed) continue; // the changed form is another application
            const qsizetype requests = service->requests().size();
            ASSERT_TRUE(ui::tap("btn_lastsubmit"));
            settle(page);
            EXPECT_EQ(alertsText(), kAlreadyFiledAlert);
            EXPECT_EQ(service->requests().size(), requests) << "nothing is sent again";
            closeAlerts();
        }
    }
}

// An open application an earlier version left under its user-defaults key is carried on
// with: shown, found at the service, not filed again, and then gone from the defaults. That
// version kept nothing of its photograph: the service holds none, so the customer is asked
// for it, never told it is filed without it; the note says so whole before 提交.
TEST_F(ApplicationFormPageTest, AnOpenApplicationKeptByAnEarlierVersionIsCarriedOn) {
    const QString phone = sd::AccountService::kDemoPhone, key = "openServiceApplication_" + phone;
    AppDelegate::App()->setCurrentlogionAccount(phone);
    auto* page = openForm();
    chooseAll();
    fillTexts();
    submitLost(page, {"filed, empty reply", sd::Failure::EmptyBody, true});
    ASSERT_TRUE(page->openSubmission());
    QVariantMap values;
    for (auto it = page->openSubmission()->values.begin(); it != page->openSubmission()->values.end(); ++it)
        values.insert(it.key(), it.value());
    const QSet<QString>& before = page->openSubmission()->before;
    ASSERT_TRUE(pf::UserDefaults::standard().setObject(
        QVariantMap{{"values", values}, {"before", QStringList(before.begin(), before.end())}, {"mayHaveLeft", true},
                    {"filed", false}, {"id", ""}},
        key));
    ASSERT_TRUE(QDir(openSubmissionStore()).removeRecursively());

    killAndRestartApplication();
    page = openForm();
    EXPECT_EQ(ui::text("txtCertNo"), "110101199001011234");
    EXPECT_EQ(ui::text("lb_opensubmission"), kOpenNotice + "；证件照片已损坏，请重新选择后提交");
    // Read whole before 提交, with the form's rows clear of it.
    auto* note = ui::find<pf::Label>("lb_opensubmission");
    EXPECT_TRUE(shownWhole(note));
    EXPECT_EQ(overlapping(note, {"control_backview", "lbAppNo"}), QStringList());
    submitTappedTwice(page);
    EXPECT_EQ(alertsText(), "提示信息|证件照片已损坏，请重新选择后提交|确定");
    EXPECT_FALSE(pf::UserDefaults::standard().hasKey(key)) << "kept in the home now";
    closeAlerts();
    ASSERT_TRUE(page->photoSource()->pickFile(photoFile()));
    submitTappedTwice(page);
    EXPECT_EQ(alertsText(), kSavedAlert);
    ASSERT_EQ(busi->applications(phone).size(), 1);
    EXPECT_FALSE(busi->applications(phone).first().picture.isEmpty());
    EXPECT_EQ(saves(), 1);
}

// A record of the account found damaged (emptied, cut short, of the wrong type, no record
// at all, unreadable) may have held an open application: it is kept aside, the form says so, and 提交
// asks first: 取消 sends nothing, 仍要提交 files the form once; the next start says no more.
TEST_F(ApplicationFormPageTest, ADamagedRecordIsSaidAndAskedAboutBeforeAnythingIsFiled) {
    const QString phone = sd::AccountService::kDemoPhone;
    AppDelegate::App()->setCurrentlogionAccount(phone);
    // Each damage done to the record at `path`.
    const auto rewrite = [](std::function<QByteArray(const QByteArray&)> change) {
        return [change](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray damaged = change(file.readAll());
            file.close();
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
        };
    };
    const struct { const char* name; std::function<void(const QString&)> damage; } cases[] = {
        {"emptied", rewrite([](const QByteArray&) { return QByteArray(); })},
        {"cut short", rewrite([](const QByteArray& b) { return b.left(b.size() / 2); })},
        {"of the wrong type", rewrite([](const QByteArray&) {
             return QByteArray(R"({"state":"unknown","values":"王芳","shown":{},"before":[],"photos":0})"); })},
        {"no record at all", rewrite([](const QByteArray&) { return QByteArray("\x89\x12garbage\xff"); })},
        {"unreadable (a folder in its place)", [](const QString& path) {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QDir().mkdir(path)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = openForm();
        chooseAll();
        fillTexts();
        submitLost(page, {"filed, empty reply", sd::Failure::EmptyBody, true});
        const QString record = recordFile();
        ASSERT_FALSE(record.isEmpty());
        c.damage(record);

        killAndRestartApplication();
        page = openForm();
        EXPECT_EQ(ui::text("lb_opensubmission"), kDamagedNotice);
        EXPECT_EQ(ui::text("txtContactName"), "");
        EXPECT_FALSE(QDir(openSubmissionStore()).entryList({"*.damaged-*"}, QDir::Files | QDir::Dirs).isEmpty())
            << "kept aside";
        chooseAll();
        fillTexts();
        const int saves0 = saves();
        ASSERT_TRUE(ui::tap("btn_lastsubmit"));
        EXPECT_EQ(alertsText(), kDamagedQuestion);
        ASSERT_TRUE(ui::pressAlert(0)); // 取消
        settle(page);
        EXPECT_EQ(saves(), saves0);
        ASSERT_TRUE(ui::tap("btn_lastsubmit"));
        ASSERT_TRUE(ui::pressAlert(1)); // 仍要提交
        settle(page);
        EXPECT_EQ(alertsText(), kSavedAlert);
        EXPECT_EQ(saves(), saves0 + 1);
        closeAlerts();

        killAndRestartApplication();
        page = openForm();
        EXPECT_EQ(ui::text("lb_opensubmission"), "");
        for (const QString& aside : QDir(openSubmissionStore()).entryList({"*.damaged-*"}, QDir::Files | QDir::Dirs)) {
            QFile::remove(openSubmissionStore() + "/" + aside);
            QDir(openSubmissionStore() + "/" + aside).removeRecursively();
        }
    }
}

// User defaults found damaged may have lost an open application an earlier version kept
// there: the form says so and asks before filing, until a submission settles.
TEST_F(ApplicationFormPageTest, DamagedUserDefaultsLeaveAnOpenApplicationUnknown) {
    AppDelegate::App()->setCurrentlogionAccount(sd::AccountService::kDemoPhone);
    QFile defaults(pf::UserDefaults::standard().filePath());
    ASSERT_TRUE(defaults.open(QIODevice::WriteOnly | QIODevice::Truncate));
    defaults.write("\x01\x02 not the defaults");
    defaults.close();
    killAndRestartApplication();
    ASSERT_FALSE(pf::UserDefaults::standard().damagedAt().isEmpty());
    auto* page = openForm();
    EXPECT_EQ(ui::text("lb_opensubmission"), kDamagedNotice);
    chooseAll();
    fillTexts();
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    EXPECT_EQ(alertsText(), kDamagedQuestion);
    ASSERT_TRUE(ui::pressAlert(1));
    settle(page);
    EXPECT_EQ(alertsText(), kSavedAlert);
    closeAlerts();
    killAndRestartApplication();
    openForm();
    EXPECT_EQ(ui::text("lb_opensubmission"), "");
}

// A full disk, whether it says so at the flush or drops the bytes in silence: before the
// save, nothing is sent and the customer is told; once the save is out, the record written
// before it left carries the application over a kill, and the new start finds it: one
// application at the service.
TEST_F(ApplicationFormPageTest, AFullDiskNeverLetsASaveLeaveUnwrittenNorLosesOneThatLeft) {
    const QString phone = sd::AccountService::kDemoPhone;
    AppDelegate::App()->setCurrentlogionAccount(phone);
    for (const auto full : {pf::HomeFile::FullDisk::Refused, pf::HomeFile::FullDisk::Dropped}) {
        SCOPED_TRACE(full == pf::HomeFile::FullDisk::Refused ? "refused at the flush" : "dropped in silence");
        const qsizetype filed = busi->applications(phone).size();
        auto* page = openForm();
        chooseAll();
        fillTexts();
        ASSERT_TRUE(page->photoSource()->pickFile(photoFile()));
        const int saves0 = saves();
        {
            pf::HomeFile::FullDiskScope disk(full);
            ASSERT_TRUE(ui::tap("btn_lastsubmit"));
            settle(page);
        }
        EXPECT_EQ(alertsText(), "提示信息|无法保存申请记录，本次申请未发送，请检查手机存储空间后重试|确定");
        EXPECT_EQ(saves(), saves0);
        closeAlerts();

        // The disk fills up while the save is out, and its answer is lost.
        busi->loseAnswer(sd::ServiceApplicationService::Call::Save, 1, sd::failureReply(sd::Failure::EmptyBody));
        const auto fills = QObject::connect(service.get(), &sd::ServiceDouble::requestReceived, [&](const sd::Request& r) {
            if (r.method == "PUT") pf::HomeFile::setFullDiskForTesting(full);
        });
        ASSERT_TRUE(ui::tap("btn_lastsubmit"));
        settle(page);
        QObject::disconnect(fills);
        pf::HomeFile::setFullDiskForTesting(pf::HomeFile::FullDisk::No);
        EXPECT_EQ(alertsText(), QString("提示信息|%1|确定").arg(kOutcomeUnknown));
        closeAlerts();
        EXPECT_EQ(saves(), saves0 + 1);

        killAndRestartApplication();
        page = openForm();
        EXPECT_EQ(ui::text("lb_opensubmission"), kOpenNotice);
        submitTappedTwice(page);
        EXPECT_EQ(alertsText(), kSavedAlert);
        closeAlerts();
        EXPECT_EQ(saves(), saves0 + 1);
        const auto& saved = busi->applications(phone);
        ASSERT_EQ(saved.size(), filed + 1);
        EXPECT_EQ(QImage::fromData(saved.last().picture, "JPEG").size(), QSize(400, 400));
    }
}
