#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <optional>
#include "Animation.h"
#include "AppDelegate.h"
#include "FailureReply.h"
#include "FaultTestSupport.h"
#include "HomeAtKill.h"
#include "HomeDamage.h"
#include "HomeFile.h"
#include "Label.h"
#include "LocationService.h"
#include "LoginViewController.h"
#include "PhotoSource.h"
#include "PictureAnswers.h"
#include "Paths.h"
#include "PlaceSearch.h"
#include "QXPageHub.h"
#include "QXAddNewFaultViewController.h"
#include "QXAccountPages.h"
#include "QXApplicationRoad.h"
#include "QXBusiAcceptDAO.h"
#include "QXBusiAcceotViewController.h"
#include "QXBusinessListViewController.h"
#include "QXFaultRepairViewController.h"
#include "QXNetRequest.h"
#include "QXCertPhoto.h"
#include "QXPhotoLook.h"
#include "QXTool.h"
#include "ScrollView.h"
#include "Strings.h"
#include "TextView.h"
#include "Touch.h"
#include "UserDefaults.h"
#include "ViewFrame.h"

// The roads a service application and a fault report share, on the customer's road: each
// case runs on both forms against the double.
namespace {
const QString kNetworkAlert = QStringLiteral("提示信息|%1|确定").arg(QString::fromUtf8(QXTool::kNetworkFailureText));

// What the service holds of one record: the text that tells intentions apart, its photographs.
struct Held {
    QString text;
    QList<QByteArray> photos;
    bool operator==(const Held&) const = default;
};
void PrintTo(const Held& h, std::ostream* os) { *os << '"' << h.text.toStdString() << "\" with " << h.photos.size() << " photographs"; }

// Photographs as a camera takes them, from kShot on: a subject, and beside it one that looks
// alike in each way a customer takes two alike (a second shot a pixel off, the same subject 5 %
// brighter), each again a little further off, and three different night scenes, near black.
enum Shot {
    kShot = 10, kOffAPixel, kOffTwo, kBrighter, kBrighterStill, kNight, kOtherNight, kThirdNight, kOtherSubject,
    kNightBrighter, kNightBrighterStill, kCard, kCardBlurred
};
// Two shots of one dim scene: at dusk or at night (`dark`: the share of daylight, see
// answers::dimPhotograph), grainy or smooth; the first shot, then the second as `twin` takes it.
enum class Twin { First, OffAPixel, Brighter2, Brighter5, Brighter10 };
const double kDark[] = {0.05, 0.1, 0.25}; // mean brightness about 3, 6 and 16 of 255
int dimShot(int dark, bool grainy, Twin twin) { return 1000 + 100 * dark + 10 * int(grainy) + int(twin); }
QImage dimShotImage(int i) {
    const double dark = kDark[(i - 1000) / 100];
    const bool grainy = (i / 10) % 10;
    switch (Twin(i % 10)) {
    case Twin::First: return answers::dimPhotograph(5, dark, grainy);
    case Twin::OffAPixel: return answers::dimPhotograph(5, dark, grainy, 1, 1.0, 2);
    case Twin::Brighter2: return answers::dimPhotograph(5, dark, grainy, 0, 1.02, 2);
    case Twin::Brighter5: return answers::dimPhotograph(5, dark, grainy, 0, 1.05, 2);
    case Twin::Brighter10: return answers::dimPhotograph(5, dark, grainy, 0, 1.1, 2);
    }
    return {};
}
QImage shot(int i) {
    if (i >= 1000) return dimShotImage(i);
    switch (Shot(i)) {
    case kShot: return answers::photograph(1);
    case kOffAPixel: return answers::photograph(1, 1, 1.0, 2);
    case kOffTwo: return answers::photograph(1, 2, 1.0, 3);
    case kBrighter: return answers::photograph(1, 0, 1.05, 2);
    case kBrighterStill: return answers::photograph(1, 0, 1.1, 3);
    case kNight: return answers::photograph(1, 0, 1.0, 1, true);
    case kOtherNight: return answers::photograph(2, 0, 1.0, 1, true);
    case kThirdNight: return answers::photograph(3, 0, 1.0, 1, true);
    case kOtherSubject: return answers::photograph(7);
    case kNightBrighter: return answers::photograph(1, 0, 1.05, 2, true);
    case kNightBrighterStill: return answers::photograph(1, 0, 1.1, 3, true);
    case kCard: return answers::card("Wang Fang", "110101199001011234");
    case kCardBlurred: // the same card, the camera a little out of focus
        return answers::card("Wang Fang", "110101199001011234")
            .scaled(200, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .scaled(400, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return {};
}
QImage picture(int i) {
    static QHash<int, QImage> shots;
    if (i >= kShot) {
        if (!shots.contains(i)) shots.insert(i, shot(i));
        return shots.value(i);
    }
    QImage image(300 + 10 * i, 200, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(90 * i, 200, 200));
    return image;
}
QByteArray jpeg(int i) {
    static QHash<int, QByteArray> encoded;
    if (!encoded.contains(i)) encoded.insert(i, QByteArray::fromBase64(QXCertPhoto::imageToBase64(picture(i)).toLatin1()));
    return encoded.value(i);
}

// An application that holds a certificate photograph another phone sent: said once, settled.
const char* const kHoldsAnothers = "申请已提交。该申请已有一张非本机上传的证件照片，无法在本机更换，表单中的证件照片未上传";

// A result word in a reply of exactly `size` bytes.
QByteArray wordOfSize(qsizetype size) {
    const QByteArray open = "<response><result>", close = "</result></response>";
    return open + QByteArray(size - open.size() - close.size(), 'x') + close;
}

// Two intentions of the customer: their distinguishing texts.
const char* const kIntention[] = {"3号楼整栋停电，楼道灯也不亮", "变压器旁电线掉落在地上", "小区路灯全部不亮"};
const char* const kApplicant[] = {"王芳", "李娜", "张伟"};
} // namespace

class SubmissionRoadTest : public FaultPagesTest {
protected:
    // One form as the customer meets it, and what the double holds of its records.
    struct FormRoad {
        const char* name;
        const char* identifier;
        const char* submitButton;
        QString list, save, photo; // the paths of its list, its save and its photograph upload
        const char* openNotice;    // the note on an open submission whose outcome is checked
        const char* savedAlert;    // a complete filing ("" when the form goes to the list instead)
        const char* unknownAlert;
        const char* photoFailedAlert;
        const char* earlierPhotoFailedAlert;
        const char* earlierFiledAlert;
        const char* recordName;    // its record's file in the home
        const char* lostNotice;    // a record that may have held one was lost
        const char* lostQuestion;  // asked before anything new is filed then
    };
    static QList<FormRoad> roads() {
        const QString rest = sd::AccountService::kRestPath;
        return {
            {"service application", QXBusiAcceotViewController::kIdentifier, "btn_lastsubmit",
             rest + "business/acceptlist/{id}", rest + "business/accept", rest + "business/pic/{id}",
             "上次提交的申请结果正在核实：点击提交将先查询，不会重复申请", "提交成功，请返回！",
             "提交结果未知：请在申请列表中查看，或稍后再次提交（不会重复申请）", "申请已提交，证件照片上传失败！",
             "上次提交的申请已受理，证件照片上传失败；表单中的修改未提交，如需另行申请请再次提交",
             "上次提交的申请已受理（未重复申请）；表单中的修改未提交，如需另行申请请再次提交",
             "openServiceApplication_", "上次提交的申请记录可能已丢失，结果未知：请先在申请列表中查看",
             "上次提交的申请记录可能已丢失，该申请可能已提交成功。请先在申请列表中查看，仍要提交吗？"},
            {"fault report", QXAddNewFaultViewController::kIdentifier, "btn_submit", rest + "newbusi/fault/all",
             rest + "newbusi/fault/001", rest + "newbusi/fault/attach/pic/{id}",
             "上次提交的报修结果正在核实：点击提交将先查询，不会重复报修", "",
             "提交结果未知：请在故障报修列表中查看，或稍后再次提交（不会重复报修）",
             "故障信息已提交，现场照片上传失败！请再次提交补传照片",
             "上次提交的报修已受理，现场照片上传失败；表单中的修改未提交，如需另行报修请再次提交",
             "上次提交的报修已受理（未重复报修）；表单中的修改未提交，如需另行报修请再次提交",
             "openFaultReport_", "上次提交的报修记录可能已丢失，结果未知：请先在故障报修列表中查看",
             "上次提交的报修记录可能已丢失，该报修可能已提交成功。请先在故障报修列表中查看，仍要提交吗？"},
        };
    }

    void SetUp() override {
        FaultPagesTest::SetUp();
        AppDelegate::App()->setCurrentlogionAccount(sd::AccountService::kDemoPhone);
        pf::Strings::setOverride(qxmap::LocationService::kFixedPosition, "30.5,114.25");
        pf::Strings::setOverride(qxmap::PlaceSearch::kAddress, service->baseUrl() + "/geo/");
        answerGeocode();
    }
    void answerGeocode() { service->script("GET", "/geo/reverse", sd::Reply::json("{\"error\":\"Unable to geocode\"}")); }
    bool isFault(const FormRoad& r) const { return QString::fromLatin1(r.identifier) == QXAddNewFaultViewController::kIdentifier; }

    // Opens the form as the hub does (the fault form is kept, the application form made anew).
    void openForm(const FormRoad& r) {
        closeAlerts();
        showPage(r.identifier);
        advance(0);
        if (auto* fault = qobject_cast<QXAddNewFaultViewController*>(rootPage()))
            ASSERT_TRUE(waitUntil([fault] { return !fault->isGeocoding(); }));
        ASSERT_TRUE(awaitIdle(rootPage()));
    }
    // The form filled with intention `i` and photograph `photo` (-1: an application without
    // one), everything else alike.
    void fillIn(const FormRoad& r, int i, int photo) {
        closeAlerts();
        if (isFault(r)) {
            auto* form = qobject_cast<QXAddNewFaultViewController*>(rootPage());
            ASSERT_TRUE(form);
            fillFaultEntries(QString::fromUtf8(kIntention[i]));
            while (form->currentUploadid() > 0) form->removeUploadImage(0);
            form->addPhoto(picture(photo));
            return;
        }
        auto* form = qobject_cast<QXBusiAcceotViewController*>(rootPage());
        ASSERT_TRUE(form);
        for (const char* button : {"btn_busitype", "btn_constype", "btn_certtype", "btn_city", "btn_county", "btn_township"})
            choose(button, 0);
        fill("txtContactName", QString::fromUtf8(kApplicant[i]));
        fill("txtMobile", "13912345678");
        fill("txtelec_addr", "南池子大街12号");
        fill("txtCertNo", "110101199001011234");
        if (photo < 0) return;
        const QString file = home() + QString("/photo%1.png").arg(photo);
        ASSERT_TRUE(picture(photo).save(file));
        ASSERT_TRUE(form->photoSource()->pickFile(file));
    }
    // 提交, then its end.
    void submit(const FormRoad& r) {
        tapSubmit(r);
        ASSERT_TRUE(awaitIdle(rootPage()));
    }
    // 提交, its request `method` `path` held by the double: it is out until released.
    void submitHeld(const FormRoad& r, const QByteArray& method, const QString& path) {
        service->hold(method, path, 1);
        tapSubmit(r);
        ASSERT_TRUE(waitUntil([&] { return service->held() == 1; }));
    }
    // 提交 tapped twice before anything came back, with animations on (pages slide, alerts fade
    // in), then its end.
    void submitTappedTwice(const FormRoad& r) {
        pf::Animation::setEnabled(true);
        const auto off = qScopeGuard([] { pf::Animation::setEnabled(false); });
        tapSubmit(r);
        QString covered;
        pf::Touch::tap(ui::find(QString::fromLatin1(r.submitButton)), &covered);
        ASSERT_TRUE(awaitIdle(rootPage()));
        advance(1);
        ASSERT_TRUE(awaitIdle(rootPage()));
    }
    void tapSubmit(const FormRoad& r) {
        closeAlerts();
        for (const char* name : {"scroll_backscrol", "scroll_backscroll"})
            if (auto* scroll = ui::find<pf::ScrollView>(QString::fromLatin1(name)))
                scroll->setContentOffset(QPointF(0, scroll->maximumOffset().y()));
        ASSERT_TRUE(ui::tap(QString::fromLatin1(r.submitButton)));
    }
    // A complete filing: the application form says so; the fault form shows the list.
    void expectFiled(const FormRoad& r) {
        if (isFault(r)) {
            EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
            EXPECT_EQ(hubCalls.last(), "id_QXFaultRepairViewController");
        } else {
            EXPECT_EQ(alertsText(), QString("提示信息|%1|确定").arg(QString::fromUtf8(r.savedAlert)));
        }
        closeAlerts();
    }
    static QString alertOf(const char* text) { return QString("提示信息|%1|确定").arg(QString::fromUtf8(text)); }

    // The records of the signed-in customer at the service that this test made, oldest first.
    QList<Held> held(const FormRoad& r) const {
        const QString phone = AppDelegate::App()->currentlogionAccount();
        return heldAll(r, phone).mid(demoRecords.value(phone));
    }
    // Counts the records the double holds already (its demo reports) for each account.
    void countDemoRecords(const FormRoad& r) {
        demoRecords.clear();
        for (const QString& phone : {sd::AccountService::kDemoPhone, sd::AccountService::kSecondPhone})
            demoRecords.insert(phone, int(heldAll(r, phone).size()));
    }
    QHash<QString, int> demoRecords;
    QList<Held> heldAll(const FormRoad& r, const QString& phone) const {
        QList<Held> out;
        if (isFault(r)) {
            for (const sd::FaultService::Report& report : faults->reportsOf(phone)) {
                Held h{report.fields.value("fault_desc"), {}};
                for (const QString& id : report.pictures) h.photos << faults->picture(id);
                out.prepend(h);
            }
            return out;
        }
        for (const auto& a : busi->applications(phone))
            out << Held{a.fields.value("cons_name"), a.picture.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{a.picture}};
        return out;
    }
    Held intention(const FormRoad& r, int i, int photo) const {
        return {QString::fromUtf8(isFault(r) ? kIntention[i] : kApplicant[i]), {jpeg(photo)}};
    }
    Held intention(const FormRoad& r, int i, const QList<int>& photos) const {
        Held h{QString::fromUtf8(isFault(r) ? kIntention[i] : kApplicant[i]), {}};
        for (const int photo : photos) h.photos << jpeg(photo);
        return h;
    }
    // The file the open submission of the signed-in customer keeps photograph `photo` in.
    static QString photoFile(const FormRoad& r, int photo) {
        return openSubmissionStore() + "/" + r.recordName + AppDelegate::App()->currentlogionAccount() + ".photo-" +
               QXOpenSubmission::Photo::of(jpeg(photo)).id + ".jpg";
    }
    // The fault form shows these photographs, in this order.
    void showFaultPhotos(const QList<int>& photos) {
        auto* form = qobject_cast<QXAddNewFaultViewController*>(rootPage());
        ASSERT_TRUE(form);
        while (form->currentUploadid() > 0) form->removeUploadImage(0);
        for (const int photo : photos) form->addPhoto(picture(photo));
    }
    // Opens the fault form and files intention 0 with these photographs, their uploads failing
    // as `arrange` has the service do: the customer reads that a photograph did not go.
    void fileReportWithPhotos(const FormRoad& r, const QList<int>& photos, const std::function<void()>& arrange) {
        openForm(r);
        fillFaultEntries(QString::fromUtf8(kIntention[0]));
        showFaultPhotos(photos);
        arrange();
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
        closeAlerts();
    }
    // How the first 提交 of a case ends.
    enum class First { Filed, SaveLostFiled, SaveNeverArrives, SaveNeverLeft, PhotoRefused, PhotoAnswerLost };
    // Opens the form and files intention `i` with photograph `photo` as `first` says; the
    // customer reads what it came to. A refused photograph stays refused until scripts clear.
    void fileFirst(const FormRoad& r, int i, int photo, First first) {
        openForm(r);
        fillIn(r, i, photo);
        const sd::Reply empty = sd::failureReply(sd::Failure::EmptyBody);
        const char* alert = r.unknownAlert;
        switch (first) {
        case First::Filed: alert = nullptr; break;
        case First::SaveLostFiled:
            if (isFault(r)) faults->loseAnswer(sd::FaultService::Call::Submit, 1, 0, empty);
            else busi->loseAnswer(sd::ServiceApplicationService::Call::Save, 1, empty);
            break;
        case First::SaveNeverArrives: service->script("PUT", r.save, empty, 1); break;
        case First::SaveNeverLeft: refuseConnectionsAfter(r.list.section('{', 0, 0)); break;
        case First::PhotoRefused:
            service->script("POST", r.photo, sd::resultWord("systemerror"));
            alert = r.photoFailedAlert;
            break;
        case First::PhotoAnswerLost:
            if (isFault(r)) faults->loseAnswer(sd::FaultService::Call::Upload, 1, 0, empty);
            else busi->loseAnswer(sd::ServiceApplicationService::Call::Picture, 1, empty);
            alert = r.photoFailedAlert;
            break;
        }
        submit(r);
        connectAgain();
        if (first == First::SaveNeverLeft) EXPECT_EQ(alertsText(), kNetworkAlert);
        else if (alert) EXPECT_EQ(alertsText(), alertOf(alert));
        else expectFiled(r);
        closeAlerts();
    }
    // The open submission of the signed-in customer as an earlier version kept it: in the user
    // defaults, or in a record file without its photographs' digests; its photographs' files gone.
    void leaveAsEarlierVersion(const FormRoad& r, bool inUserDefaults) {
        const QString phone = AppDelegate::App()->currentlogionAccount();
        const auto kind = isFault(r) ? QXOpenSubmission::Kind::FaultReport : QXOpenSubmission::Kind::ServiceApplication;
        const std::optional<QXOpenSubmission> open = QXOpenSubmission::load(kind, phone).open;
        ASSERT_TRUE(open);
        ASSERT_TRUE(QDir(openSubmissionStore()).removeRecursively());
        const QStringList before(open->before.begin(), open->before.end());
        const bool filed = open->state == QXOpenSubmission::State::Filed;
        if (inUserDefaults) {
            QVariantMap values;
            for (auto it = open->values.begin(); it != open->values.end(); ++it) values.insert(it.key(), it.value());
            if (isFault(r)) values.insert("photos", QString::number(open->photos.size())); // counted, not kept
            ASSERT_TRUE(pf::UserDefaults::standard().setObject(
                QVariantMap{{"values", values}, {"before", before}, {"mayHaveLeft", open->mayHaveLeft()},
                            {"filed", filed}, {"id", open->id}},
                QString::fromLatin1(r.recordName) + phone));
            return;
        }
        QJsonObject values, shown;
        for (auto it = open->values.begin(); it != open->values.end(); ++it) values.insert(it.key(), it.value());
        for (auto it = open->shown.begin(); it != open->shown.end(); ++it) shown.insert(it.key(), it.value());
        const QJsonObject record{{"state", filed ? "filed" : "unknown"}, {"values", values}, {"shown", shown},
                                 {"before", QJsonArray::fromStringList(before)}, {"id", open->id},
                                 {"photos", int(open->photos.size())}};
        ASSERT_TRUE(QDir().mkpath(openSubmissionStore()));
        QFile file(openSubmissionStore() + "/" + r.recordName + phone + ".json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(record).toJson());
    }
    // Signs the demo customer in on the login page, the number typed as given.
    void signInOnTheLoginPage(const QString& typed) {
        closeAlerts();
        QXPageHub& hub = AppDelegate::App()->hub();
        if (!hub.isRegistered(LoginViewController::kIdentifier)) QXAccountPages::registerPages(hub);
        showPage(LoginViewController::kIdentifier);
        fill("tf_useraccount", typed);
        fill("tf_userpwd", sd::AccountService::kDemoPassword);
        ASSERT_TRUE(ui::tap("btn_logon"));
        ASSERT_TRUE(awaitIdle(rootPage()));
        ASSERT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
        sessionKey = AppDelegate::App()->sessionKey();
    }
    // The demo customer's records at the service that this test made, whatever the account.
    QList<Held> heldByTheDemoCustomer(const FormRoad& r) const {
        return heldAll(r, sd::AccountService::kDemoPhone).mid(demoRecords.value(sd::AccountService::kDemoPhone));
    }
    // The names in the home that carry a number with blanks.
    static QStringList namesWithBlanks() {
        return QDir(openSubmissionStore()).entryList({"*%20*"}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }
    // Killed and started again on a home as an earlier version kept it under the number as typed
    // with blanks: the account, and the files of the open submissions that `underTyped` names
    // (the damage a settled mark answered, named in it, too).
    void restartAsEarlierVersionUnderTheNumberAsTyped(const std::function<bool(const QString&)>& underTyped) {
        const QString digits = sd::AccountService::kDemoPhone, typed = QStringLiteral("138 0013 8000");
        const QString typedName = QString::fromLatin1(QUrl::toPercentEncoding(typed));
        killAndRestartApplication([&] {
            const QDir store(openSubmissionStore());
            // All an earlier version kept (it kept no list of what was just filed).
            for (const QString& name : store.entryList(QDir::Files)) {
                if (!name.contains(digits) || name.endsWith(".filed") || !underTyped(name)) continue;
                if (name.endsWith(".settled")) {
                    QFile mark(store.filePath(name));
                    ASSERT_TRUE(mark.open(QIODevice::ReadWrite));
                    const QByteArray answered = mark.readAll().replace(digits.toLatin1(), typedName.toLatin1());
                    ASSERT_TRUE(mark.resize(0));
                    ASSERT_EQ(mark.write(answered), answered.size());
                }
                ASSERT_TRUE(QDir(store).rename(name, QString(name).replace(digits, typedName)));
            }
            pf::UserDefaults::standard().setString(typed, QXSession::AccountKey);
            pf::UserDefaults::standard().setString(sessionKey, QXSession::SessionKeyKey);
        });
        AppDelegate::App()->restoreSession();
    }
    // A row of a table starts on a home holding nothing of the rows before it.
    void startAfresh() {
        killAndRestartApplication([] { ASSERT_TRUE(QDir(openSubmissionStore()).removeRecursively()); });
        forgetScripts();
    }
    void restartWithoutScripts() {
        killAndRestartApplication();
        forgetScripts();
    }
    // The double answers as itself again, the geocoder aside.
    void forgetScripts() {
        service->clearScripts();
        answerGeocode();
    }
    // The form opened after a loss: it says that a record may have been lost; 提交 asks before
    // anything is sent, 取消 sends nothing, and 仍要提交 files the form once.
    void expectALossSaidAndAskedAbout(const FormRoad& r) {
        openForm(r);
        EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.lostNotice));
        fillIn(r, 0, 0);
        expectCancelledThenFiledOnce(r);
    }
    // 提交 asks first: 取消 sends nothing; 提交 again, gone on with, files the form once.
    void expectCancelledThenFiledOnce(const FormRoad& r) {
        service->clearRequests();
        submit(r);
        expectAskedFirst(r);
        ASSERT_TRUE(ui::pressAlert(0)); // 取消
        ASSERT_TRUE(awaitIdle(rootPage()));
        EXPECT_TRUE(service->requests().isEmpty()) << "nothing sent";
        EXPECT_TRUE(held(r).isEmpty());
        submit(r);
        goOnWhenAsked(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)}));
    }
    // Asked first, the customer goes on (仍要提交).
    void goOnWhenAsked(const FormRoad& r) {
        expectAskedFirst(r);
        ASSERT_TRUE(ui::pressAlert(1)); // 仍要提交
        ASSERT_TRUE(awaitIdle(rootPage()));
    }

    static QJsonObject readJson(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    static void writeJson(const QString& path, const QJsonObject& o) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(o).toJson());
    }
    // Moves every file of the records' folder into `to`, renaming the number `name` in their
    // names to `as` (the number as an earlier version typed it, or as it is).
    static void moveRecords(const QString& from, const QString& to, const QString& name, const QString& as) {
        ASSERT_TRUE(QDir().mkpath(to));
        for (const QString& file : QDir(from).entryList(QDir::Files))
            ASSERT_TRUE(QFile::rename(from + "/" + file, to + "/" + QString(file).replace(name, as)));
    }
    // Opens the form and files intention `i` with `photos`, the save's answer lost: it stays open.
    void fileAnswerLost(const FormRoad& r, int i, const QList<int>& photos) {
        openForm(r);
        fillIn(r, i, photos.value(0, -1));
        if (isFault(r)) showFaultPhotos(photos);
        const sd::Reply empty = sd::failureReply(sd::Failure::EmptyBody);
        if (isFault(r)) faults->loseAnswer(sd::FaultService::Call::Submit, 1, 0, empty);
        else busi->loseAnswer(sd::ServiceApplicationService::Call::Save, 1, empty);
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.unknownAlert));
        closeAlerts();
    }
    // An earlier version's home: intention `first` open under the number, `then` (filed after
    // it) under the number as typed with blanks, both saves' answers lost.
    void leaveUnderBothSpellings(const FormRoad& r, int first, const QList<int>& firstPhotos, int then,
                                 const QList<int>& thenPhotos) {
        const QString digits = sd::AccountService::kDemoPhone, typedName = QStringLiteral("138%200013%208000");
        const QString aside = home() + "/aside";
        fileAnswerLost(r, first, firstPhotos);
        killAndRestartApplication([&] { moveRecords(openSubmissionStore(), aside, digits, digits); });
        fileAnswerLost(r, then, thenPhotos);
        killAndRestartApplication([&] {
            moveRecords(openSubmissionStore(), openSubmissionStore(), digits, typedName);
            moveRecords(aside, openSubmissionStore(), digits, digits);
        });
        service->clearScripts();
        answerGeocode();
    }
    // Both saves of leaveUnderBothSpellings left after one reading of the list (two phones at once).
    void bothSavedAfterOneListRead(const FormRoad& r) {
        const QString store = openSubmissionStore() + "/" + r.recordName;
        const QJsonObject first = readJson(store + sd::AccountService::kDemoPhone + ".json");
        QJsonObject then = readJson(store + "138%200013%208000.json");
        then["before"] = first["before"];
        writeJson(store + "138%200013%208000.json", then);
    }
    // The customer's other phone on the same account: this phone's home is set aside while `use`
    // runs on a home of its own, then this phone starts again on its own home.
    void onAnotherPhone(const std::function<void()>& use) {
        const QString digits = sd::AccountService::kDemoPhone, aside = home() + "/this-phone";
        killAndRestartApplication([&] { moveRecords(openSubmissionStore(), aside, digits, digits); });
        use();
        killAndRestartApplication([&] {
            ASSERT_TRUE(QDir(openSubmissionStore()).removeRecursively());
            moveRecords(aside, openSubmissionStore(), digits, digits);
            ASSERT_TRUE(QDir(aside).removeRecursively());
        });
        service->clearScripts();
        answerGeocode();
    }
    // The next save is carried out and its answer lost.
    void loseNextSave(const FormRoad& r) {
        const sd::Reply empty = sd::failureReply(sd::Failure::EmptyBody);
        if (isFault(r)) faults->loseAnswer(sd::FaultService::Call::Submit, 1, 0, empty);
        else busi->loseAnswer(sd::ServiceApplicationService::Call::Save, 1, empty);
    }
    // Of two applications left under both spellings, the number's own is filed as the form shows
    // it; the one that waited is taken up, and the next 提交 (tapped twice) settles it by what it
    // was saved with: both are said to stand, the form's filed.
    void settleBothApplications(const FormRoad& r) {
        openForm(r);
        submit(r);
        expectFiled(r);
        EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice)) << "the waiting one taken up";
        submitTappedTwice(r);
        EXPECT_EQ(alertsText(), alertOf("上次提交的申请已受理（未重复申请）；表单中的申请已提交成功，无需重复提交"));
        closeAlerts();
    }
    // 提交 of an application just filed, the form unchanged: said so, nothing sent.
    void expectARepeatRefused(const FormRoad& r) {
        service->clearRequests();
        submit(r);
        EXPECT_EQ(alertsText(), alertOf("该申请已提交成功，无需重复提交，请返回！"));
        EXPECT_TRUE(service->requests().isEmpty());
    }
    // The form's 提交 asks first, the record of what was filed being damaged.
    void expectAskedFirst(const FormRoad& r) {
        EXPECT_EQ(alertsText(), QString("提示信息|%1|取消,仍要提交").arg(QString::fromUtf8(r.lostQuestion)));
    }
    // The customer's two phones on one account, each with a home of its own kept while the
    // other runs: this phone's records go aside and the other's come back.
    void switchPhone() {
        const QString digits = sd::AccountService::kDemoPhone;
        const QString mine = home() + "/phone-" + QString::number(phone_);
        const QString other = home() + "/phone-" + QString::number(1 - phone_);
        killAndRestartApplication([&] {
            moveRecords(openSubmissionStore(), mine, digits, digits);
            if (!QDir(other).exists()) return;
            moveRecords(other, openSubmissionStore(), digits, digits);
            ASSERT_TRUE(QDir(other).removeRecursively());
        });
        phone_ = 1 - phone_;
        service->clearScripts();
        answerGeocode();
    }
    int phone_ = 0;
    // 提交 of intention 0 with `photos`, the save held on its way until the client gave up: the
    // customer reads that the outcome is not known.
    void fileSaveHeldOnItsWay(const FormRoad& r, const QList<int>& photos) {
        openForm(r);
        submitSaveHeldOnItsWay(r, photos);
    }
    // The same on the form as it stands.
    void submitSaveHeldOnItsWay(const FormRoad& r, const QList<int>& photos) {
        fillIn(r, 0, photos.first());
        if (isFault(r)) showFaultPhotos(photos);
        service->holdArrival("PUT", r.save, 1);
        tapSubmit(r);
        ASSERT_TRUE(waitUntil([&] { return service->held() == 1; }));
        advance(QXNetRequest::kPostTimeout + 1);
        ASSERT_TRUE(awaitIdle(rootPage()));
        EXPECT_EQ(alertsText(), alertOf(r.unknownAlert));
        closeAlerts();
    }
    // This phone's save of intention 0 with photograph `mine` is held on its way while the other
    // phone files the same entries whole with photograph `others`; then it arrives, its answer lost.
    void fileWhileTheOtherPhoneFilesWhole(const FormRoad& r, int mine = 0, int others = 1) {
        fileSaveHeldOnItsWay(r, {mine});
        onAnotherPhone([&] { fileFirst(r, 0, others, First::Filed); });
        service->releaseAll();
        ASSERT_TRUE(awaitApplication());
    }
    // The open record as this version's last one wrote it, which kept neither a list of all the
    // photographs that went nor what they show; `left` says what else it held.
    // A report of photographs 0, 1 and 2 whose third upload the service refused: it holds two.
    void fileReportHoldingTwoOfThree(const FormRoad& r) {
        fileReportWithPhotos(r, {0, 1, 2}, [this] { faults->fail(sd::FaultService::Call::Upload, "systemerror", 1, 2); });
        faults->clearFailures();
    }
    // A report of `photos` whose upload `lost`'s answer is lost, the service holding it and those
    // before it; at the next 提交 each picture is given back as `text` makes it: each of the rest
    // goes once, none again, and the customer sees the list.
    void expectTheRestToGoOnce(const FormRoad& r, const QList<int>& photos, int lost,
                               const std::function<QByteArray(const QByteArray&)>& text) {
        startAfresh();
        faults->setGivesBack({});
        countDemoRecords(r);
        fileReportWithPhotos(r, photos, [this, lost] {
            faults->loseAnswer(sd::FaultService::Call::Upload, 1, lost - 1, sd::failureReply(sd::Failure::EmptyBody));
        });
        ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, photos.mid(0, lost))}));
        faults->setGivesBack(text);
        service->clearRequests();
        submit(r);
        faults->setGivesBack({});
        expectFiled(r);
        EXPECT_EQ(requestsOf("POST", r.photo), 3 - lost) << "each of the rest once, none again";
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, photos)}));
    }
    // 提交 tapped twice of an application's retake, what it holds given back as `text` makes it
    // (unset: as held): the retake goes once, in place of the photograph held, and is held.
    void expectTheRetakeHeld(const FormRoad& r, int retake, const std::function<QByteArray(const QByteArray&)>& text) {
        busi->setGivesBack(text);
        service->clearRequests();
        submitTappedTwice(r);
        busi->setGivesBack({});
        expectFiled(r);
        EXPECT_EQ(requestsOf("POST", r.photo), 1) << "the retake, once";
        EXPECT_EQ(requestsOf("PUT", r.save), 0);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, retake)}));
    }
    void leaveAsTheLastVersion(const FormRoad& r, const std::function<void(QJsonObject&)>& left) {
        const QString record = openSubmissionStore() + "/" + r.recordName + sd::AccountService::kDemoPhone + ".json";
        QJsonObject o = readJson(record);
        ASSERT_TRUE(o.contains("wentPhotos"));
        o.remove("wentPhotos");
        o.remove("photoLooks");
        left(o);
        writeJson(record, o);
    }
    int requestsOf(const QByteArray& method, const QString& path) const {
        const QList<sd::Request> all = service->requestsTo(path.section('{', 0, 0));
        return int(std::count_if(all.cbegin(), all.cend(), [&](const sd::Request& q) { return q.method == method; }));
    }
    QString filedRecord(const FormRoad& r) const {
        return openSubmissionStore() + "/" + r.recordName + sd::AccountService::kDemoPhone + ".filed";
    }
};

// The long tables of alike photographs given back, run beside the rest of the road.
class AlikePhotographsTest : public SubmissionRoadTest {};
class DimTwinsTest : public SubmissionRoadTest {};

// The list read before a save fails: nothing leaves. The next 提交 reads it again before its
// save goes, so that when that save never arrives, the look-up after it never takes an
// earlier record of the same entries for it: one new record, the earlier one untouched.
TEST_F(SubmissionRoadTest, AFailedListReadNeverLetsAnEarlierRecordStandInForALostSave) {
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        countDemoRecords(r);
        openForm(r);
        fillIn(r, 0, 0);
        submit(r);
        expectFiled(r);
        const QList<Held> earlier = held(r);
        ASSERT_EQ(earlier.size(), 1);

        openForm(r);
        fillIn(r, 0, 1); // the same entries, another photograph
        service->script("GET", r.list, sd::failureReply(sd::Failure::EmptyBody), 1);
        submit(r);
        EXPECT_EQ(alertsText(), kNetworkAlert);
        EXPECT_EQ(ui::text("lb_opensubmission"), "");
        // Its save never reaches the service, and its answer is empty.
        service->script("PUT", r.save, sd::failureReply(sd::Failure::EmptyBody), 1);
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.unknownAlert));
        EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice));
        EXPECT_EQ(held(r), earlier);

        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{earlier.first(), intention(r, 0, 1)})) << "one new record, with its own photograph";
    }
}

// An earlier submission stands with its photograph refused. The customer changes the form to
// another intention with another photograph: the earlier one is told to stand (its own
// photograph tried once more), and the next 提交 files the new one, once, with its own
// photograph; nothing of the new one ever reaches the earlier record.
TEST_F(SubmissionRoadTest, ANewSubmissionIsNeverAbsorbedNorBlockedByAnEarlierOneThatStands) {
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        countDemoRecords(r);
        service->script("POST", r.photo, sd::resultWord("systemerror"));
        openForm(r);
        fillIn(r, 0, 0);
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
        const QList<Held> standing = held(r);
        ASSERT_EQ(standing.size(), 1);
        EXPECT_TRUE(standing.first().photos.isEmpty());

        openForm(r); // left and came back
        fillIn(r, 1, 1);
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.earlierPhotoFailedAlert));
        EXPECT_EQ(ui::text("lb_opensubmission"), "");
        EXPECT_EQ(held(r), standing);

        // The photograph service still refuses: the new one stands, told, and is not blocked.
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
        ASSERT_EQ(held(r).size(), 2);
        EXPECT_EQ(held(r).first(), standing.first());
        EXPECT_EQ(held(r).last().text, intention(r, 1, 1).text);

        service->clearScripts();
        answerGeocode();
        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{standing.first(), intention(r, 1, 1)}));
    }
}

// The fault form is kept across accounts. A report of one account is out when another
// account signs in: its answer is written into its own account's record, the form shows the
// other account's open report untouched, and each is filed once.
TEST_F(SubmissionRoadTest, AnAnswerReachesTheSubmissionThatAskedEvenWhenTheFormShowsAnotherAccount) {
    const FormRoad r = roads().last();
    const QString first = sd::AccountService::kDemoPhone, second = sd::AccountService::kSecondPhone;
    countDemoRecords(r);
    // The second account's report, its answer lost.
    signInAs(second, sd::AccountService::kSecondPassword);
    openForm(r);
    fillIn(r, 1, 1);
    faults->loseAnswer(sd::FaultService::Call::Submit, 1, 0, sd::failureReply(sd::Failure::EmptyBody));
    submit(r);
    EXPECT_EQ(alertsText(), alertOf(r.unknownAlert));
    closeAlerts();

    signInAs(first, sd::AccountService::kDemoPassword);
    openForm(r);
    fillIn(r, 0, 0);
    submitHeld(r, "PUT", r.save);

    signInAs(second, sd::AccountService::kSecondPassword);
    runUntilIdle();
    EXPECT_EQ(ui::text("tv_faultsubscribe"), QString::fromUtf8(kIntention[1]));
    EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice));
    service->releaseAll();
    ASSERT_TRUE(awaitIdle(rootPage()));
    EXPECT_TRUE(ui::alerts().isEmpty()) << "nothing of the first account's report reaches this form";
    EXPECT_TRUE(service->requestsTo(r.photo.section('{', 0, 0)).isEmpty())
        << "nothing of it goes with the session of the account signed in now";
    EXPECT_EQ(ui::text("tv_faultsubscribe"), QString::fromUtf8(kIntention[1]));
    EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice));
    auto* form = qobject_cast<QXAddNewFaultViewController*>(rootPage());
    ASSERT_TRUE(form && form->openReport());
    EXPECT_EQ(form->openReport()->account(), second);
    EXPECT_TRUE(form->openReport()->id.isEmpty());

    // The second account's report is found, not filed again.
    submit(r);
    expectFiled(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 1, 1)}));
    // The first account's report stands, filed; its photograph goes at its next 提交.
    signInAs(first, sd::AccountService::kDemoPassword);
    openForm(r);
    EXPECT_EQ(ui::text("tv_faultsubscribe"), QString::fromUtf8(kIntention[0]));
    EXPECT_EQ(ui::text("lb_opensubmission"), "报修已提交，现场照片尚未全部上传：点击提交补传");
    submit(r);
    expectFiled(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)}));
}

// A photograph kept for an open submission is found gone or not as saved (cut short, other
// bytes): the form says it must be attached again and shows it no more; 提交 sends nothing
// of it and keeps the submission open; attached again, it goes to the submission that
// stands, and nothing is filed twice.
TEST_F(SubmissionRoadTest, ADamagedPhotographIsNeverSentAndIsAttachedAgain) {
    const struct { const char* name; std::function<void(const QString&)> damage; } damages[] = {
        {"gone", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }},
        {"cut short", [](const QString& path) { ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2)); }},
        {"other bytes", [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(200, '\x5a'));
         }},
    };
    for (const FormRoad& r : roads()) {
        for (const auto& d : damages) {
            SCOPED_TRACE(std::string(r.name) + ", " + d.name);
            countDemoRecords(r);
            const qsizetype filedBefore = held(r).size();
            service->script("POST", r.photo, sd::resultWord("systemerror"));
            openForm(r);
            fillIn(r, 0, 0);
            submit(r);
            EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
            const QStringList photos = QDir(openSubmissionStore()).entryList({"*.photo*.jpg"}, QDir::Files);
            ASSERT_EQ(photos.size(), 1);
            d.damage(openSubmissionStore() + "/" + photos.first());

            killAndRestartApplication();
            service->clearScripts();
            answerGeocode();
            openForm(r);
            const QString notice = isFault(r) ? "现场照片已损坏，请重新添加后提交" : "证件照片已损坏，请重新选择后提交";
            EXPECT_EQ(ui::text("lb_opensubmission"), notice);
            service->clearRequests();
            submit(r);
            EXPECT_EQ(alertsText(), alertOf(notice.toUtf8().constData()));
            EXPECT_TRUE(service->requestsTo(r.photo.section('{', 0, 0)).isEmpty()) << "nothing of the damaged photograph";
            ASSERT_EQ(held(r).size(), filedBefore + 1);
            EXPECT_TRUE(held(r).last().photos.isEmpty());

            fillIn(r, 0, 1); // the same entries, the photograph attached again
            submit(r);
            expectFiled(r);
            ASSERT_EQ(held(r).size(), filedBefore + 1) << "nothing filed twice";
            EXPECT_EQ(held(r).last(), intention(r, 0, 1));
            EXPECT_TRUE(QDir(openSubmissionStore()).entryList({"*.json"}, QDir::Files).isEmpty()) << "settled";
        }
    }
}

// A record of the account found damaged may have held an open submission: each form says so
// and asks before filing anything new; 取消 sends nothing, 仍要提交 files the form once.
TEST_F(SubmissionRoadTest, ADamagedRecordIsSaidAndAskedAboutOnEachForm) {
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        countDemoRecords(r);
        QDir().mkpath(openSubmissionStore());
        QFile record(openSubmissionStore() + "/" + r.recordName + sd::AccountService::kDemoPhone + ".json");
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        record.write("{\"state\":\"unknown\",\"values\":");
        record.close();
        expectALossSaidAndAskedAbout(r);
    }
}

// Killed while the mark of a damaged record is written (at its flush, before its rename), for
// each damage the home's reader finds by itself: nothing left the place where the next start
// looks, and that start says so and asks before anything is filed; the customer goes on.
TEST_F(SubmissionRoadTest, AKillWhileADamagedRecordIsMarkedLeavesItWhereTheNextStartLooks) {
    const std::pair<pf::HomeFile::Kill, const char*> kills[] = {
        {pf::HomeFile::Kill::AtFlush, "at its flush"}, {pf::HomeFile::Kill::BeforeRename, "before its rename"}};
    for (const FormRoad& r : roads()) {
        const QString base = openSubmissionStore() + "/" + r.recordName + sd::AccountService::kDemoPhone;
        for (const HomeDamage& damage : HomeDamage::foundByTheReader()) {
            for (const auto& [kill, when] : kills) {
                SCOPED_TRACE(std::string(r.name) + ", " + damage.name + ", killed " + when);
                countDemoRecords(r);
                killAndRestartApplication([&] {
                    HomeDamage::clear(openSubmissionStore());
                    ASSERT_TRUE(QDir().mkpath(openSubmissionStore()));
                    damage.apply(base + ".json", {});
                });
                const QString laid = HomeDamage::placeOf(base + ".json");
                {
                    HomeAtKill home(pf::Paths::dataDirectory(), base + ".damaged", kill);
                    openForm(r);
                    killAndRestartApplication([&] {
                        ASSERT_TRUE(home.restore()) << "the mark was being written";
                        EXPECT_EQ(HomeDamage::placeOf(base + ".json"), laid) << "nothing left before its mark stood";
                    });
                }
                expectALossSaidAndAskedAbout(r);
            }
        }
    }
}

// A file where the folder of the records belongs: what was kept there may be lost, which each
// form says and asks about once; the file is kept aside, the folder made, and every submission
// after is filed.
TEST_F(SubmissionRoadTest, AFileWhereTheRecordsFolderBelongsIsKeptAsideAndSubmissionsGoOn) {
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        countDemoRecords(r);
        const QStringList keptBefore = pf::HomeFile::keptAside(openSubmissionStore());
        HomeDamage::clear(openSubmissionStore());
        HomeDamage::lay(openSubmissionStore(), "not a folder");
        expectALossSaidAndAskedAbout(r);

        openForm(r);
        EXPECT_EQ(ui::text("lb_opensubmission"), "");
        fillIn(r, 1, 1);
        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0), intention(r, 1, 1)}));
        EXPECT_TRUE(QFileInfo(openSubmissionStore()).isDir());
        EXPECT_EQ(pf::HomeFile::keptAside(openSubmissionStore()).size(), keptBefore.size() + 1);
    }
}

// A fault report an earlier version kept in the user defaults (its photographs counted, not
// kept) is carried on: shown, its photographs to be attached again; 提交 with them attached
// finds it at the service by what it was saved with and sends them to it, filing nothing twice.
TEST_F(SubmissionRoadTest, AFaultReportKeptByAnEarlierVersionIsCarriedOn) {
    const FormRoad r = roads().last();
    const QString key = QString::fromLatin1(r.recordName) + sd::AccountService::kDemoPhone;
    countDemoRecords(r);
    openForm(r);
    fillIn(r, 0, 0);
    faults->loseAnswer(sd::FaultService::Call::Submit, 1, 0, sd::failureReply(sd::Failure::EmptyBody)); // filed
    submit(r);
    EXPECT_EQ(alertsText(), alertOf(r.unknownAlert));
    closeAlerts();
    const QXOpenSubmission open =
        *QXOpenSubmission::load(QXOpenSubmission::Kind::FaultReport, sd::AccountService::kDemoPhone).open;
    QVariantMap values;
    for (auto it = open.values.begin(); it != open.values.end(); ++it) values.insert(it.key(), it.value());
    values.insert("photos", "1");
    ASSERT_TRUE(pf::UserDefaults::standard().setObject(
        QVariantMap{{"values", values}, {"before", QStringList(open.before.begin(), open.before.end())},
                    {"mayHaveLeft", true}, {"filed", false}, {"id", ""}},
        key));
    ASSERT_TRUE(QDir(openSubmissionStore()).removeRecursively());

    killAndRestartApplication();
    service->clearScripts();
    answerGeocode();
    openForm(r);
    EXPECT_EQ(ui::text("tv_faultsubscribe"), QString::fromUtf8(kIntention[0]));
    EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice) + "；现场照片已损坏，请重新添加后提交");
    submit(r);
    EXPECT_EQ(alertsText(), alertOf("现场照片已损坏，请重新添加后提交"));
    EXPECT_EQ(held(r).size(), 1);
    fillIn(r, 0, 1);
    submit(r);
    expectFiled(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 1)})) << "found, its photograph sent, nothing filed twice";
    EXPECT_FALSE(pf::UserDefaults::standard().hasKey(key));
}

// Records of earlier versions (kept in the user defaults, or in a file without the photographs'
// digests, whose photograph files are gone) are carried on with what the service holds: a
// photograph is asked of the customer only where the service lacks it, once, and fills only
// a place the service lacks; nothing is said filed while the service lacks a photograph of
// it, and nothing is filed twice.
TEST_F(SubmissionRoadTest, RecordsOfEarlierVersionsAreCarriedOnWithWhatTheServiceHolds) {
    enum class Earlier { UserDefaults, FileWithoutDigests };
    const auto holdingTwoOfThree = [this](const FormRoad& r) { fileReportHoldingTwoOfThree(r); };
    const struct {
        const char* name;
        bool fault;
        std::function<void(const FormRoad&)> first; // what stands at the service
        bool asked;                                  // the customer is asked for a photograph
        QList<int> held;                             // the photographs it ends with
        bool attachedFirst = false;                  // the last of them attached before the first 提交
    } cases[] = {
        {"an application filed, its photograph refused", false,
         [this](const FormRoad& r) { fileFirst(r, 0, 0, First::PhotoRefused); }, true, {0}},
        {"an application whose save's answer was lost", false,
         [this](const FormRoad& r) { fileFirst(r, 0, 0, First::SaveLostFiled); }, true, {0}},
        {"an application whose photograph's answer was lost", false,
         [this](const FormRoad& r) { fileFirst(r, 0, 0, First::PhotoAnswerLost); }, false, {0}},
        {"a report holding two of its three photographs", true, holdingTwoOfThree, true, {0, 1, 3}},
        {"a report holding two of its three, one attached before 提交", true, holdingTwoOfThree, false, {0, 1, 3}, true},
        {"an application whose photograph's answer was lost, another attached before 提交", false,
         [this](const FormRoad& r) { fileFirst(r, 0, 0, First::PhotoAnswerLost); }, false, {1}, true},
    };
    for (const Earlier earlier : {Earlier::UserDefaults, Earlier::FileWithoutDigests}) {
        for (const auto& c : cases) {
            const FormRoad r = c.fault ? roads().last() : roads().first();
            SCOPED_TRACE(std::string(c.name) + (earlier == Earlier::UserDefaults ? ", in the user defaults" : ", in a file"));
            restartWithoutScripts();
            countDemoRecords(r);
            c.first(r);
            closeAlerts();
            leaveAsEarlierVersion(r, earlier == Earlier::UserDefaults);
            restartWithoutScripts();

            openForm(r);
            EXPECT_EQ(ui::text(isFault(r) ? "tv_faultsubscribe" : "txtContactName"),
                      QString::fromUtf8(isFault(r) ? kIntention[0] : kApplicant[0]));
            // Filed, a photograph it kept nothing of may be held: the service is asked first.
            if (QXOpenSubmission::load(isFault(r) ? QXOpenSubmission::Kind::FaultReport
                                                  : QXOpenSubmission::Kind::ServiceApplication,
                                       sd::AccountService::kDemoPhone).open->state == QXOpenSubmission::State::Filed)
                EXPECT_FALSE(ui::text("lb_opensubmission").contains("已损坏")) << ui::text("lb_opensubmission").toStdString();
            if (c.attachedFirst) fillIn(r, 0, c.held.last());
            submit(r);
            if (c.asked) {
                const char* damaged = isFault(r) ? "现场照片已损坏，请重新添加后提交" : "证件照片已损坏，请重新选择后提交";
                EXPECT_EQ(alertsText(), alertOf(damaged));
                fillIn(r, 0, c.held.last());
                submit(r);
            }
            expectFiled(r);
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, c.held)})) << "one record, its photographs once";
            EXPECT_TRUE(QDir(openSubmissionStore()).entryList({"*.json"}, QDir::Files).isEmpty()) << "settled";
        }
    }
}

// An earlier version's report counted one photograph and kept none of it; the service holds two.
// What it holds beyond those the report counted counts towards the three a report keeps: of the
// two the customer attaches, one goes and the other is said not to have gone.
TEST_F(SubmissionRoadTest, AnEarlierVersionsReportCountsWhatTheServiceHoldsBeyondWhatItKept) {
    const FormRoad r = roads().last();
    countDemoRecords(r);
    fileReportHoldingTwoOfThree(r);
    ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1})}));
    leaveAsEarlierVersion(r, true);
    const QString key = QString::fromLatin1(r.recordName) + sd::AccountService::kDemoPhone;
    QVariantMap record = pf::UserDefaults::standard().objectForKey(key).toMap();
    QVariantMap values = record.value("values").toMap();
    values.insert("photos", "1");
    record.insert("values", values);
    ASSERT_TRUE(pf::UserDefaults::standard().setObject(record, key));
    restartWithoutScripts();

    openForm(r);
    showFaultPhotos({3, 4});
    service->clearRequests();
    submit(r);
    EXPECT_EQ(alertsText(), alertOf("故障信息已提交。此前已上传的现场照片无法撤回，每条报修最多保留3张，"
                                    "表单中的第2张现场照片未上传"));
    closeAlerts();
    EXPECT_EQ(requestsOf("POST", r.photo), 1);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1, 3})}));
}

// An earlier version's report counted two photographs and kept neither; the service holds
// none. The customer is told how many to attach again. One attached goes to it and reads as
// held, and the customer is told that one more is still wanted, never as if the one that
// went were the damaged one; the second goes too: one report holding both, once.
TEST_F(SubmissionRoadTest, AnEarlierReportMissingTwoPhotographsSaysHowManyAreStillWanted) {
    const FormRoad r = roads().last();
    for (const bool inUserDefaults : {true, false}) {
        SCOPED_TRACE(inUserDefaults ? "in the user defaults" : "in a file");
        restartWithoutScripts();
        countDemoRecords(r);
        openForm(r);
        fillIn(r, 0, 0);
        showFaultPhotos({0, 1});
        faults->loseAnswer(sd::FaultService::Call::Submit, 1, 0, sd::failureReply(sd::Failure::EmptyBody)); // filed
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.unknownAlert));
        closeAlerts();
        leaveAsEarlierVersion(r, inUserDefaults);
        restartWithoutScripts();

        openForm(r);
        EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice) + "；现场照片已损坏，还需重新添加2张后提交");
        EXPECT_TRUE(shownWhole(ui::find<pf::Label>("lb_opensubmission")));
        showFaultPhotos({2});
        submit(r);
        EXPECT_EQ(alertsText(), alertOf("现场照片已损坏，还需重新添加1张后提交"));
        closeAlerts();
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {2})}));
        EXPECT_EQ(ui::text("lb_opensubmission"), "现场照片已损坏，还需重新添加1张后提交");
        EXPECT_EQ(ui::text("lb_held_0"), "已上传") << "the one that went";
        EXPECT_FALSE(ui::find("btn_removeimage_0"));

        qobject_cast<QXAddNewFaultViewController*>(rootPage())->addPhoto(picture(3));
        EXPECT_FALSE(ui::find("lb_held_1"));
        EXPECT_TRUE(ui::find("btn_removeimage_1"));
        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {2, 3})})) << "one report, each photograph once";
        EXPECT_TRUE(QDir(openSubmissionStore()).entryList({"*.json"}, QDir::Files).isEmpty()) << "nothing more wanted";
    }
}

// An earlier version kept an open submission's choices by their codes alone (none of the
// titles the form showed): the form shows each as the lists it reads name it, as it shows a
// record of this version, never blank; a code no list names is said to be unknown, with all
// its digits.
TEST_F(SubmissionRoadTest, AnEarlierVersionsRecordShowsItsChoicesAsTheFormsListsNameThem) {
    const QString phone = sd::AccountService::kDemoPhone;
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        const auto kind = isFault(r) ? QXOpenSubmission::Kind::FaultReport : QXOpenSubmission::Kind::ServiceApplication;
        // The form's choices, by what shows them, and the key of the one given an unknown code.
        const QHash<QString, QString> shows = isFault(r)
            ? QHash<QString, QString>{{"city", "lb_chosecity"}, {"county", "lb_county"}}
            : QHash<QString, QString>{{"btn_city", "btn_city"},         {"btn_county", "btn_county"},
                                      {"btn_township", "btn_township"}, {"btn_certtype", "btn_certtype"},
                                      {"btn_constype", "btn_constype"}, {"btn_busitype", "btn_busitype"}};
        const QString unknownKey = isFault(r) ? "county" : "township";
        const QString unknownShown = isFault(r) ? "lb_county" : "btn_township";
        restartWithoutScripts();
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::SaveLostFiled);
        const QXTextMap titles = QXOpenSubmission::load(kind, phone).open->shown;
        ASSERT_EQ(titles.size(), shows.size());
        leaveAsEarlierVersion(r, true);
        const QString key = QString::fromLatin1(r.recordName) + phone;
        const QVariantMap record = pf::UserDefaults::standard().objectForKey(key).toMap();

        restartWithoutScripts();
        openForm(r);
        for (auto it = shows.begin(); it != shows.end(); ++it) {
            EXPECT_FALSE(titles.value(it.key()).isEmpty() || titles.value(it.key()) == "请选择") << it.key().toStdString();
            EXPECT_EQ(ui::text(it.value()), titles.value(it.key())) << it.value().toStdString();
        }

        // The same record holding a code no list names.
        QVariantMap values = record.value("values").toMap();
        values.insert(unknownKey, "12345678");
        QVariantMap changed = record;
        changed.insert("values", values);
        ASSERT_TRUE(pf::UserDefaults::standard().setObject(changed, key));
        ASSERT_TRUE(QDir(openSubmissionStore()).removeRecursively());
        restartWithoutScripts();
        openForm(r);
        EXPECT_EQ(ui::text(unknownShown), "未知（编码12345678）");
        EXPECT_EQ(ui::cutTexts(rootPage()->view()), QStringList()) << "the code read whole";
        for (auto it = shows.begin(); it != shows.end(); ++it)
            if (it.value() != unknownShown) EXPECT_EQ(ui::text(it.value()), titles.value(it.key())) << it.value().toStdString();
    }
}

// A report stands holding the first of its two photographs, the second's upload refused.
// Whatever the customer then does with the form's photographs, each photograph the form
// shows ends held by the service once; one it holds that the form no longer shows is said
// (it cannot be taken back). A photograph is known by what it is, never by its place.
TEST_F(SubmissionRoadTest, EveryPhotographTheFormShowsReachesTheServiceOnce) {
    const FormRoad r = roads().last();
    const struct {
        const char* name;
        std::function<void()> change; // what the customer does before the next 提交
        QList<int> held;              // what the service then holds
        bool keepsOthers;             // the customer is told of one the form no longer shows
    } cases[] = {
        {"unchanged", [] {}, {0, 1}, false},
        {"the first removed", [this] { showFaultPhotos({1}); }, {0, 1}, true},
        {"the first swapped for a third", [this] { showFaultPhotos({1, 2}); }, {0, 1, 2}, true},
        {"the first's file gone after a kill, attached again", [&] {
             ASSERT_TRUE(QFile::remove(photoFile(r, 0)));
             restartWithoutScripts();
             openForm(r);
             auto* form = qobject_cast<QXAddNewFaultViewController*>(rootPage());
             ASSERT_EQ(form->currentUploadid(), 1) << "the lost one is not shown";
             form->addPhoto(picture(0));
         }, {0, 1}, false},
        {"the first's file gone after a kill, another attached", [&] {
             ASSERT_TRUE(QFile::remove(photoFile(r, 0)));
             restartWithoutScripts();
             openForm(r);
             qobject_cast<QXAddNewFaultViewController*>(rootPage())->addPhoto(picture(2));
         }, {0, 1, 2}, false}, // the service holds the lost one: the new one takes no place of it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        countDemoRecords(r);
        fileReportWithPhotos(r, {0, 1}, [this] { faults->fail(sd::FaultService::Call::Upload, "systemerror", 1, 1); });
        ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, {0})}));
        faults->clearFailures();

        c.change();
        submit(r);
        if (c.keepsOthers) {
            EXPECT_EQ(alertsText(), alertOf("故障信息已提交。此前已上传、表单中已不再显示的现场照片无法撤回，仍随报修保留"));
            EXPECT_EQ(hubCalls.last(), "id_QXFaultRepairViewController");
            closeAlerts();
        } else {
            expectFiled(r);
        }
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, c.held)})) << "each photograph once, none left out";
        EXPECT_TRUE(QDir(openSubmissionStore()).entryList({"*.json", "*.photo*"}, QDir::Files).isEmpty()) << "settled";
    }
}

// A report holds two photographs at the service, the second's answer lost. The customer
// removes it (it is not known to be held) or its file is lost, and adds two more: the service
// keeps three of a report, those it holds counting whether the form shows them or not, so the
// last does not go; the customer is told which and why, and the report is settled. A service
// that refuses a fourth never meets one, and nothing is left stuck.
TEST_F(SubmissionRoadTest, AReportNeverHoldsMoreThanThreePhotographs) {
    const FormRoad r = roads().last();
    const struct { const char* name; std::function<void()> change; } cases[] = {
        {"the second removed, two added", [this] { showFaultPhotos({0, 2, 3}); }},
        {"the second's file lost, two added", [&] {
             ASSERT_TRUE(QFile::remove(photoFile(r, 1)));
             restartWithoutScripts();
             openForm(r);
             auto* form = qobject_cast<QXAddNewFaultViewController*>(rootPage());
             ASSERT_EQ(form->currentUploadid(), 1);
             form->addPhoto(picture(2));
             form->addPhoto(picture(3));
         }},
    };
    for (const bool refusesAFourth : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (refusesAFourth ? ", the service refusing a fourth" : ""));
            restartWithoutScripts();
            countDemoRecords(r);
            faults->setMostPictures(refusesAFourth ? 3 : -1);
            fileReportWithPhotos(r, {0, 1}, [this] {
                faults->loseAnswer(sd::FaultService::Call::Upload, 1, 1, sd::failureReply(sd::Failure::EmptyBody));
            });
            ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1})}));

            c.change();
            submit(r);
            EXPECT_EQ(alertsText(), alertOf("故障信息已提交。此前已上传的现场照片无法撤回，每条报修最多保留3张，"
                                            "表单中的第3张现场照片未上传"));
            EXPECT_EQ(hubCalls.last(), "id_QXFaultRepairViewController");
            closeAlerts();
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1, 2})}));
            EXPECT_TRUE(QDir(openSubmissionStore()).entryList({"*.json", "*.jpg"}, QDir::Files).isEmpty()) << "settled";
            openForm(r); // the form is kept: nothing of the filed report is left on it to file again
            EXPECT_EQ(ui::text("tv_faultsubscribe"), "");
            EXPECT_EQ(qobject_cast<QXAddNewFaultViewController*>(rootPage())->currentUploadid(), 0);
        }
    }
    faults->setMostPictures(-1);
}

// An earlier report over the limit, settled as the customer moves on, is told as the form
// tells its own: which of its photographs did not go, and why; one left out because its file
// here is damaged is told as any photograph that did not go. The next 提交 files the form.
TEST_F(SubmissionRoadTest, AnEarlierReportAtTheLimitSaysWhichPhotographDidNotGo) {
    const FormRoad r = roads().last();
    const sd::Reply empty = sd::failureReply(sd::Failure::EmptyBody);
    const struct {
        const char* name;
        std::function<void()> third; // what becomes of the third's upload
        std::function<void()> then;  // before the customer moves on
        const char* alert;
    } cases[] = {
        {"the third refused", [this] { faults->fail(sd::FaultService::Call::Upload, "systemerror", 1); }, [] {},
         "上次提交的报修已受理。此前已上传的现场照片无法撤回，每条报修最多保留3张，"
         "该报修的第3张现场照片未上传；表单中的修改未提交，如需另行报修请再次提交"},
        {"the third held, its answer lost, then the last's file damaged",
         [&] { faults->loseAnswer(sd::FaultService::Call::Upload, 1, 0, empty); },
         [&] {
             ASSERT_TRUE(QFile::remove(photoFile(r, 3)));
             restartWithoutScripts();
             openForm(r);
         },
         r.earlierPhotoFailedAlert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartWithoutScripts();
        countDemoRecords(r);
        fileReportWithPhotos(r, {0, 1}, [&] { faults->loseAnswer(sd::FaultService::Call::Upload, 1, 1, empty); });
        showFaultPhotos({0, 2, 3}); // the second (not known to be held) removed, two added
        c.third();
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
        closeAlerts();
        c.then();

        fillIn(r, 1, 4);
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(c.alert));
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1, 2})}));
        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1, 2}), intention(r, 1, 4)}));
    }
}

// The service holds photographs of a report that its record never knew of: they count all the
// same, so no more than the service keeps are ever sent, and being none it sent, they are said to
// have come from elsewhere.
TEST_F(SubmissionRoadTest, PhotographsTheServiceCountsButTheRecordNeverKnewCount) {
    const FormRoad r = roads().last();
    countDemoRecords(r);
    fileReportHoldingTwoOfThree(r);
    ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1})}));
    const auto kind = QXOpenSubmission::Kind::FaultReport;
    QXOpenSubmission open = *QXOpenSubmission::load(kind, sd::AccountService::kDemoPhone).open;
    open.photos.clear();
    open.sent.clear();
    open.went.clear();
    open.held.clear();
    ASSERT_TRUE(open.keep());
    restartWithoutScripts();

    openForm(r);
    showFaultPhotos({2, 3});
    service->clearRequests();
    submit(r);
    EXPECT_EQ(alertsText(), alertOf("故障信息已提交。该报修已有非本机上传的现场照片，每条报修最多保留3张，"
                                    "表单中的第2张现场照片未上传"));
    closeAlerts();
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1, 2})}));
    EXPECT_EQ(requestsOf("GET", sd::AccountService::kRestPath + QString("newbusi/fault/attach/{id}")), 2)
        << "what those it never sent are is asked, each once";
}

// A well-formed answer to an upload that carries no result word says nothing of it: the
// photograph may be held, and the service's count is asked before it would go again.
// Given back re-saved, it is known by what it shows, as one that went.
TEST_F(SubmissionRoadTest, AnUploadAnswerWithoutAResultWordIsNoRefusal) {
    const FormRoad r = roads().last();
    for (const bool resaved : {false, true}) {
        SCOPED_TRACE(resaved ? "given back re-saved" : "given back as held");
        startAfresh();
        countDemoRecords(r);
        fileReportWithPhotos(r, {0, 1}, [this] {
            faults->loseAnswer(sd::FaultService::Call::Upload, 1, 1,
                               sd::Reply::xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><response></response>"));
        });
        if (resaved) faults->setGivesBack([](const QByteArray& p) { return answers::resaved(p, 70).toBase64(); });
        service->clearRequests();
        submit(r);
        faults->setGivesBack({});
        expectFiled(r);
        EXPECT_TRUE(service->requestsTo(r.photo.section('{', 0, 0)).isEmpty()) << "nothing uploaded again";
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1})}));
    }
}

// A photograph the service is known to hold is not offered for removal: it cannot be taken back.
TEST_F(SubmissionRoadTest, APhotographTheServiceHoldsIsNotOfferedForRemoval) {
    const FormRoad r = roads().last();
    countDemoRecords(r);
    fileReportWithPhotos(r, {0, 1}, [this] { faults->fail(sd::FaultService::Call::Upload, "systemerror", 1, 1); });
    EXPECT_FALSE(ui::find("btn_removeimage_0")) << "held";
    EXPECT_TRUE(ui::find("btn_removeimage_1")) << "refused: still the customer's to remove";

    restartWithoutScripts();
    openForm(r);
    EXPECT_FALSE(ui::find("btn_removeimage_0")) << "known after a new start too";
    EXPECT_TRUE(ui::find("btn_removeimage_1"));
}

// An earlier report let go because a photograph of it is damaged goes with every sound one it
// has: only the damaged one is missing from it.
TEST_F(SubmissionRoadTest, AnEarlierReportLetGoTakesItsSoundPhotographsFirst) {
    const FormRoad r = roads().last();
    countDemoRecords(r);
    fileReportWithPhotos(r, {0, 1}, [this] { faults->fail(sd::FaultService::Call::Upload, "systemerror"); });
    faults->clearFailures();
    ASSERT_TRUE(QFile::remove(photoFile(r, 0)));
    restartWithoutScripts();

    openForm(r);
    fillIn(r, 1, 2);
    submit(r);
    EXPECT_EQ(alertsText(), alertOf(r.earlierPhotoFailedAlert));
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {1})})) << "its sound photograph went";
    submit(r);
    expectFiled(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {1}), intention(r, 1, 2)}));
}

// A photograph's going cannot be written down (the disk is full): it is not sent, for after a
// kill it would be sent twice or counted as held; with room again it goes once.
TEST_F(SubmissionRoadTest, APhotographWhoseGoingCannotBeWrittenDownIsNotSent) {
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::PhotoRefused);
        service->clearScripts();
        answerGeocode();
        service->clearRequests();
        {
            pf::HomeFile::FullDiskScope full;
            submit(r);
            EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
        }
        EXPECT_TRUE(service->requestsTo(r.photo.section('{', 0, 0)).isEmpty()) << "nothing sent unwritten";
        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)}));
    }
}

// An earlier submission stands at the service and its photograph cannot go: damaged here, or
// refused once a look-up found it. The customer has moved on to another intention: told that
// the earlier one stands without it and that the form's changes were not filed, and the next
// 提交 files the form with its own photograph. Nothing keeps the customer stuck, and nothing
// not filed is said to be.
TEST_F(SubmissionRoadTest, AnEarlierSubmissionWhosePhotographCannotGoNeverHoldsUpTheNext) {
    const struct { const char* name; First first; std::function<void(const FormRoad&)> then; } cases[] = {
        {"its photograph damaged, then a new start", First::PhotoRefused, [this](const FormRoad& r) {
             ASSERT_TRUE(QFile::remove(photoFile(r, 0)));
             restartWithoutScripts();
             openForm(r);
         }},
        {"found by the look-up, its photograph refused", First::SaveLostFiled, [this](const FormRoad& r) {
             service->script("POST", r.photo, sd::resultWord("systemerror"));
         }},
    };
    for (const FormRoad& r : roads()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.name);
            restartWithoutScripts(); // nothing this road let go before
            countDemoRecords(r);
            fileFirst(r, 0, 0, c.first);
            c.then(r);
            fillIn(r, 1, 1);
            submit(r);
            EXPECT_EQ(alertsText(), alertOf(r.earlierPhotoFailedAlert));
            EXPECT_EQ(ui::text("lb_opensubmission"), "");
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, QList<int>{})}));

            service->clearScripts();
            answerGeocode();
            submit(r);
            expectFiled(r);
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, QList<int>{}), intention(r, 1, 1)}));
        }
    }
}

// A submission the service holds, its photograph refused, is let go when the customer moves
// on; the entries changed back to it file no second one: its photograph goes to it, also once
// the form was left, another account came and went, or the application was killed.
TEST_F(SubmissionRoadTest, EntriesChangedBackToAStandingSubmissionFileNoSecondOne) {
    const struct { const char* name; std::function<void(const FormRoad&)> between; } cases[] = {
        {"at once", [](const FormRoad&) {}},
        {"the form left", [this](const FormRoad& r) {
             showPage("id_QXFaultRepairViewController");
             ASSERT_TRUE(awaitIdle(rootPage()));
             openForm(r);
         }},
        {"another account in and out", [this](const FormRoad& r) {
             signInAs(sd::AccountService::kSecondPhone, sd::AccountService::kSecondPassword);
             openForm(r);
             signInAs(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
             openForm(r);
         }},
        {"a kill", [this](const FormRoad& r) {
             restartWithoutScripts();
             openForm(r);
         }},
        // Taken up, it cannot be written down as open: it stays let go, for the next start.
        {"taken up on a full disk, then a kill", [this](const FormRoad& r) {
             fillIn(r, 0, 0);
             {
                 pf::HomeFile::FullDiskScope full;
                 submit(r);
             }
             restartWithoutScripts();
             openForm(r);
         }},
    };
    for (const FormRoad& r : roads()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.name);
            restartWithoutScripts();
            countDemoRecords(r);
            fileFirst(r, 0, 0, First::PhotoRefused);
            fillIn(r, 1, 1);
            submit(r);
            EXPECT_EQ(alertsText(), alertOf(r.earlierPhotoFailedAlert));

            c.between(r);
            service->clearScripts();
            answerGeocode();
            fillIn(r, 0, 0);
            submit(r);
            expectFiled(r);
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)})) << "one record, with its photograph";
            EXPECT_TRUE(QDir(openSubmissionStore()).entryList({"*.json", "*.jpg"}, QDir::Files).isEmpty()) << "settled";
        }
    }
}

// Killed as a submission was let go (its let-go record written, its open one not yet settled):
// the next start carries the open one on, and once it is filed nothing of the let-go record is
// taken up again; the same entries later are a new submission.
TEST_F(SubmissionRoadTest, ALetGoRecordLeftBesideItsOpenOneByAKillIsForgottenOnceItIsFiled) {
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::PhotoRefused);
        const QDir store(openSubmissionStore());
        const QStringList open = store.entryList({QString::fromLatin1(r.recordName) + "*"}, QDir::Files);
        ASSERT_FALSE(open.isEmpty());
        QList<QPair<QString, QByteArray>> kept;
        for (const QString& name : open) {
            QFile file(store.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            kept.append({name, file.readAll()});
        }
        fillIn(r, 1, 1);
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.earlierPhotoFailedAlert));
        for (const auto& [name, bytes] : kept) { // as the kill left it
            QFile file(store.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        restartWithoutScripts();

        openForm(r);
        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)}));
        openForm(r);
        fillIn(r, 0, 0);
        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0), intention(r, 0, 0)})) << "a new one";
    }
}

// Let go, it is let go for good once the customer files another intention: the first entries
// again are a new submission.
TEST_F(SubmissionRoadTest, ASubmissionLetGoIsForgottenOnceAnotherIsFiled) {
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::PhotoRefused);
        fillIn(r, 1, 1);
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.earlierPhotoFailedAlert));
        service->clearScripts();
        answerGeocode();
        submit(r);
        expectFiled(r);
        openForm(r);
        fillIn(r, 0, 0);
        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, QList<int>{}), intention(r, 1, 1), intention(r, 0, 0)}));
    }
}

// What a 提交 is, decided from all the home holds: the open submission (none; its save never
// left; it never arrived; the look-up finds it; filed, its photograph not gone) beside the
// one let go (none, or intention 0, let go as the customer moved on to intention 1), the form
// holding the open one's entries (1), the let-go one's (0) or new ones (2), at once or after a
// kill. One record per intention at the service, each photograph the form shows held once;
// one filed meanwhile lets the let-go one go for good.
TEST_F(SubmissionRoadTest, WhatASubmitIsIsDecidedFromAllTheHomeHolds) {
    enum class Open { None, NeverLeft, NeverArrived, Found, PhotoMissing };
    const char* const openNames[] = {"nothing open", "a save that never left", "a save that never arrived",
                                     "a save found by the look-up", "filed, its photograph not gone"};
    struct Case { Open open; bool letGo; int form; bool kill; };
    QList<Case> cases;
    for (const Open open : {Open::None, Open::NeverLeft, Open::NeverArrived, Open::Found, Open::PhotoMissing})
        for (const bool letGo : {false, true})
            for (const int form : {0, 1, 2}) {
                if ((form == 1 && open == Open::None) || (form == 0 && !letGo)) continue;
                cases.append({open, letGo, form, false});
                // A kill between writing the records and the 提交 that takes them up.
                if (letGo && form == 0 && (open == Open::NeverLeft || open == Open::NeverArrived))
                    cases.append({open, letGo, form, true});
            }
    const sd::Reply empty = sd::failureReply(sd::Failure::EmptyBody);
    for (const FormRoad& r : roads()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(r.name) + ", " + openNames[int(c.open)] + (c.letGo ? ", one let go" : "") +
                         ", the form holding intention " + std::to_string(c.form) + (c.kill ? ", a kill" : ""));
            restartWithoutScripts();
            countDemoRecords(r);
            QList<Held> expected;
            if (c.letGo) {
                fileFirst(r, 0, 0, First::PhotoRefused); // refused until the scripts clear
                fillIn(r, 1, 1);
                submit(r);
                EXPECT_EQ(alertsText(), alertOf(r.earlierPhotoFailedAlert));
                expected << intention(r, 0, QList<int>{});
                service->clearScripts();
                answerGeocode();
            } else if (c.open != Open::None) {
                openForm(r);
                fillIn(r, 1, 1);
            }
            const char* alert = r.unknownAlert;
            switch (c.open) {
            case Open::None: break;
            case Open::NeverLeft: refuseConnectionsAfter(r.list.section('{', 0, 0)); break;
            case Open::NeverArrived: service->script("PUT", r.save, empty, 1); break;
            case Open::Found:
                if (isFault(r)) faults->loseAnswer(sd::FaultService::Call::Submit, 1, 0, empty);
                else busi->loseAnswer(sd::ServiceApplicationService::Call::Save, 1, empty);
                break;
            case Open::PhotoMissing:
                service->script("POST", r.photo, sd::resultWord("systemerror"));
                alert = r.photoFailedAlert;
                break;
            }
            if (c.open != Open::None) {
                submit(r);
                connectAgain();
                EXPECT_EQ(alertsText(), c.open == Open::NeverLeft ? kNetworkAlert : alertOf(alert));
                closeAlerts();
                service->clearScripts();
                answerGeocode();
            }
            const bool openStands = c.open == Open::Found || c.open == Open::PhotoMissing;
            if (openStands) expected << intention(r, 1, QList<int>{});
            if (c.kill) restartWithoutScripts();
            if (c.kill || c.open == Open::None) openForm(r);

            fillIn(r, c.form, c.form);
            submitTappedTwice(r);
            if (openStands && c.form != 1) { // the standing one is carried on first
                EXPECT_EQ(alertsText(), alertOf(r.earlierFiledAlert));
                closeAlerts();
                submit(r);
            }
            expectFiled(r);
            if (openStands) expected[expected.size() - 1] = intention(r, 1, 1);
            if (c.form == 0 && !openStands) expected[0] = intention(r, 0, 0); // the one let go, taken up
            else if (c.form != 1 || !openStands) expected << intention(r, c.form, c.form);
            EXPECT_EQ(held(r), expected);
            EXPECT_TRUE(QDir(openSubmissionStore()).entryList({"*.json", "*.jpg"}, QDir::Files).isEmpty()) << "settled";
        }
    }
}

// A submission whose outcome is being checked and whose photograph is damaged says both; the
// look-up shows it was never filed: nothing goes without the photograph the customer
// attached, which is asked for again; attached again, the submission is filed once with it.
// One attached before the first 提交 is taken at once.
TEST_F(SubmissionRoadTest, ANeverFiledSubmissionNeverGoesWithoutItsDamagedPhotograph) {
    for (const FormRoad& r : roads()) {
     for (const bool attachedFirst : {false, true}) {
      for (const First first : {First::SaveNeverArrives, First::SaveNeverLeft}) {
        SCOPED_TRACE(std::string(r.name) + (first == First::SaveNeverLeft ? ", its save never left" : ", looked up") +
                     (attachedFirst ? ", attached before 提交" : ""));
        restartWithoutScripts();
        countDemoRecords(r);
        fileFirst(r, 0, 0, first);
        ASSERT_TRUE(QFile::remove(photoFile(r, 0)));
        restartWithoutScripts();

        openForm(r);
        const QString damaged = isFault(r) ? "现场照片已损坏，请重新添加后提交" : "证件照片已损坏，请重新选择后提交";
        EXPECT_EQ(ui::text("lb_opensubmission"),
                  first == First::SaveNeverLeft ? damaged : QString::fromUtf8(r.openNotice) + "；" + damaged);
        service->clearRequests();
        if (!attachedFirst) {
            submit(r);
            EXPECT_EQ(alertsText(), alertOf(damaged.toUtf8().constData()));
            for (const sd::Request& request : service->requestsTo(r.save)) EXPECT_NE(request.method, "PUT") << "no save";
            EXPECT_TRUE(held(r).isEmpty());
        }

        fillIn(r, 0, 1);
        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 1)}));
      }
     }
    }
}

// A photograph was stored, its answer lost, and then its file here is gone: the form says the
// submission is filed, not that the photograph is damaged; what the service holds is asked
// first, and it is filed without asking the customer. What was filed is known by its entries
// and its photograph's digest: the same picture chosen again, or nothing changed, files no
// second application.
TEST_F(SubmissionRoadTest, AStoredPhotographIsNotAskedForAgainNorFiledTwice) {
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::PhotoAnswerLost);
        ASSERT_TRUE(QFile::remove(photoFile(r, 0)));
        restartWithoutScripts();

        openForm(r);
        EXPECT_EQ(ui::text("lb_opensubmission"), isFault(r) ? "报修已提交，现场照片尚未全部上传：点击提交补传"
                                                             : "申请已提交，证件照片尚未上传：点击提交补传");
        service->clearRequests();
        submit(r);
        expectFiled(r);
        if (!isFault(r)) {
            EXPECT_FALSE(service->requestsTo(sd::AccountService::kRestPath + QString("business/image/")).isEmpty())
                << "asked";
        }
        EXPECT_TRUE(service->requestsTo(r.photo.section('{', 0, 0)).isEmpty()) << "nothing uploaded again";
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)}));
        if (isFault(r)) continue; // a report may be filed again: the form is cleared for it

        service->clearRequests();
        submit(r);
        EXPECT_EQ(alertsText(), alertOf("该申请已提交成功，无需重复提交，请返回！")) << "nothing changed";
        EXPECT_TRUE(service->requests().isEmpty());
        fillIn(r, 0, 0);
        service->clearRequests();
        submit(r);
        EXPECT_EQ(alertsText(), alertOf("该申请已提交成功，无需重复提交，请返回！")) << "the same picture chosen again";
        EXPECT_TRUE(service->requests().isEmpty());
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)}));
    }
}

// The kept fault form changes account while a look-up of the first account's report is out,
// and the list shows that report was never filed: it stays open, shown when that account
// signs in again, and is filed once.
TEST_F(SubmissionRoadTest, ALookUpEndingAfterItsFormLetGoKeepsTheReportOpen) {
    const FormRoad r = roads().last();
    const QString first = sd::AccountService::kDemoPhone, second = sd::AccountService::kSecondPhone;
    countDemoRecords(r);
    fileFirst(r, 0, 0, First::SaveNeverArrives);
    submitHeld(r, "GET", r.list);
    signInAs(second, sd::AccountService::kSecondPassword);
    runUntilIdle();
    service->releaseAll();
    ASSERT_TRUE(awaitIdle(rootPage()));
    EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();

    signInAs(first, sd::AccountService::kDemoPassword);
    openForm(r);
    EXPECT_EQ(ui::text("tv_faultsubscribe"), QString::fromUtf8(kIntention[0]));
    auto* form = qobject_cast<QXAddNewFaultViewController*>(rootPage());
    ASSERT_TRUE(form && form->openReport());
    EXPECT_EQ(form->currentUploadid(), 1);
    submit(r);
    expectFiled(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)}));
}

// The service ends the session while the list before a report's first save is read: nothing
// of that report stands noted. Signed in again on the kept form, its next 提交 reads the list
// before its save, so that when that save never arrives the look-up never takes the earlier
// identical report for it (filed on the customer's other phone: this home knows nothing of it).
TEST_F(SubmissionRoadTest, ASessionEndedDuringTheListReadLeavesNoSaveWithoutIt) {
    const FormRoad r = roads().last();
    countDemoRecords(r);
    fileFirst(r, 0, 0, First::Filed);
    const QList<Held> earlier = held(r);
    ASSERT_EQ(earlier.size(), 1);
    killAndRestartApplication([] { ASSERT_TRUE(QDir(openSubmissionStore()).removeRecursively()); });
    service->clearScripts();
    answerGeocode();

    openForm(r);
    fillIn(r, 0, 1);
    service->script("GET", r.list, sd::resultWord("sessionisold"), 1);
    submit(r);
    ASSERT_TRUE(awaitApplication());
    closeAlerts();
    signInAs(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
    service->clearScripts();
    answerGeocode();
    fileFirst(r, 0, 1, First::SaveNeverArrives);
    submit(r);
    expectFiled(r);
    EXPECT_EQ(held(r), (QList<Held>{earlier.first(), intention(r, 0, 1)}));
}

// The service application's road outlives its form, never more than its submission: each
// visit makes a new form (the earlier one goes), and leaves no road of an earlier one; a
// form opened over one whose save is out (a page change no touch can make while the overlay
// is up) takes that road up, and the answer, the photograph and the customer's alert follow
// the form that shows it.
TEST_F(SubmissionRoadTest, AnApplicationsRoadFollowsItsSubmissionNotItsForm) {
    const FormRoad r = roads().first();
    const auto roadsLeft = [] { return AppDelegate::App()->findChildren<QXApplicationRoad*>().size(); };
    for (int visit = 0; visit < 3; ++visit) openForm(r);
    runUntilIdle();
    EXPECT_EQ(roadsLeft(), 1) << "the shown form's own, none of the earlier visits'";

    countDemoRecords(r);
    fillIn(r, 0, 0);
    submitHeld(r, "PUT", r.save);
    showPage(r.identifier);
    runUntilIdle();
    service->releaseAll();
    ASSERT_TRUE(awaitIdle(rootPage()));
    expectFiled(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)})) << "its photograph followed";
    EXPECT_EQ(roadsLeft(), 1);
}

// Filed a moment ago and the form unchanged: nothing is sent again. With another photograph
// it is another application, filed with it.
TEST_F(SubmissionRoadTest, AnApplicationJustFiledIsARepeatOnlyWithItsOwnPhotograph) {
    const FormRoad r = roads().first();
    countDemoRecords(r);
    fileFirst(r, 0, 0, First::Filed);
    expectARepeatRefused(r);

    fillIn(r, 0, 1);
    submit(r);
    expectFiled(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0), intention(r, 0, 1)}));

    // What was just filed could not be written down: it is known all the same while the form is open.
    fillIn(r, 0, 2);
    pf::HomeFile::KilledScope unwritten(pf::HomeFile::Kill::AtFlush,
                                        [](const QString& path) { return path.endsWith(".filed"); });
    submit(r);
    expectFiled(r);
    expectARepeatRefused(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0), intention(r, 0, 1), intention(r, 0, 2)}));
}

// However the customer types the number, it is one account: a report whose save's answer was
// lost under one way of typing it is the open report under the other, taken up and found
// there, and the service ends with one record holding its photograph once.
TEST_F(SubmissionRoadTest, OneCustomerHasOneAccountHoweverTheNumberIsTyped) {
    const QString digits = sd::AccountService::kDemoPhone, blanks = QStringLiteral("138 0013 8000");
    const struct { const char* name; QString first, then; } orders[] = {
        {"digits, then with blanks", digits, blanks},
        {"with blanks, then digits", blanks, digits},
    };
    for (const auto& o : orders) {
        for (const FormRoad& r : roads()) {
            SCOPED_TRACE(std::string(o.name) + ", " + r.name);
            restartWithoutScripts();
            countDemoRecords(r);
            signInOnTheLoginPage(o.first);
            fileFirst(r, 0, 0, First::SaveLostFiled);
            restartWithoutScripts();

            signInOnTheLoginPage(o.then);
            EXPECT_EQ(AppDelegate::App()->currentlogionAccount(), digits);
            EXPECT_EQ(pf::UserDefaults::standard().stringForKey(QXSession::AccountKey), digits);
            openForm(r);
            EXPECT_EQ(ui::text(isFault(r) ? "tv_faultsubscribe" : "txtContactName"),
                      QString::fromUtf8(isFault(r) ? kIntention[0] : kApplicant[0]));
            EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice)) << "the open report taken up";
            submit(r);
            expectFiled(r);

            signInOnTheLoginPage(o.first);
            openForm(r);
            EXPECT_EQ(ui::text("lb_opensubmission"), "");
            EXPECT_EQ(heldByTheDemoCustomer(r), (QList<Held>{intention(r, 0, 0)})) << "one record, its photograph once";
            EXPECT_TRUE(namesWithBlanks().isEmpty()) << namesWithBlanks().join(", ").toStdString();
        }
    }
}

// A home an earlier version kept under the number as typed (the account in the user defaults,
// the open report, its photograph): the next start reads the account as the number and
// carries the report over, whatever a kill left half done; it is found, never filed twice.
// Its photograph under both names, one copy damaged: the copy whose bytes its name says is
// carried on, and nothing is asked again.
TEST_F(SubmissionRoadTest, AnEarlierVersionsHomeUnderTheNumberAsTypedIsCarriedOver) {
    const QString digits = sd::AccountService::kDemoPhone;
    const QString typedName = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("138 0013 8000")));
    const auto underBothNames = [this, digits, typedName](const FormRoad& r, bool typedCopyDamaged) {
        const QString digitsCopy = photoFile(r, 0);
        const QString typedCopy = openSubmissionStore() + "/" + QFileInfo(digitsCopy).fileName().replace(digits, typedName);
        ASSERT_TRUE(QFile::copy(digitsCopy, typedCopy));
        QFile damaged(typedCopyDamaged ? typedCopy : digitsCopy);
        ASSERT_TRUE(damaged.resize(damaged.size() - 40));
    };
    const auto all = [](const QString&) { return true; };
    const auto notPhotographs = [](const QString& name) { return !name.contains(".photo-"); };
    const struct {
        const char* name;
        std::function<bool(const QString&)> leftUnderTyped;
        std::function<void(const FormRoad&)> beforehand;
    } cases[] = {
        {"all of it under the number as typed", all, [](const FormRoad&) {}},
        {"a kill once its photograph went over", [](const QString& name) { return name.endsWith(".json"); },
         [](const FormRoad&) {}},
        {"its photograph under both names, the number's copy damaged", notPhotographs,
         [underBothNames](const FormRoad& r) { underBothNames(r, false); }},
        {"its photograph under both names, the typed copy damaged", notPhotographs,
         [underBothNames](const FormRoad& r) { underBothNames(r, true); }},
    };
    for (const auto& c : cases) {
        for (const FormRoad& r : roads()) {
            SCOPED_TRACE(std::string(c.name) + ", " + r.name);
            restartWithoutScripts();
            countDemoRecords(r);
            fileFirst(r, 0, 0, First::SaveLostFiled);
            c.beforehand(r);
            restartAsEarlierVersionUnderTheNumberAsTyped(c.leftUnderTyped);
            EXPECT_EQ(AppDelegate::App()->currentlogionAccount(), digits);
            EXPECT_EQ(pf::UserDefaults::standard().stringForKey(QXSession::AccountKey), digits);
            service->clearScripts();
            answerGeocode();

            openForm(r);
            EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice));
            submit(r);
            expectFiled(r);
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)})) << "found, nothing filed twice";
            EXPECT_TRUE(namesWithBlanks().isEmpty()) << namesWithBlanks().join(", ").toStdString();
        }
    }
}

// An earlier version kept the home under the number as typed, and in it the damage of a record
// let go that a settle had answered: carried over, it stays answered, start after start; the
// form says nothing of a loss and files without asking.
TEST_F(SubmissionRoadTest, DamageOfALetGoRecordAnsweredUnderTheNumberAsTypedStaysAnswered) {
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        restartWithoutScripts();
        countDemoRecords(r);
        ASSERT_TRUE(QDir(openSubmissionStore()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(openSubmissionStore()));
        QFile letGo(openSubmissionStore() + "/" + QString::fromLatin1(r.recordName).replace(0, 4, "letGo") +
                    sd::AccountService::kDemoPhone + ".json");
        ASSERT_TRUE(letGo.open(QIODevice::WriteOnly));
        letGo.write("{\"state\":\"filed\",\"values\":");
        letGo.close();
        expectALossSaidAndAskedAbout(r); // answered by the filing it asked about

        restartAsEarlierVersionUnderTheNumberAsTyped([](const QString&) { return true; });
        for (int start = 0; start < 3; ++start) {
            if (start > 0) restartWithoutScripts();
            openForm(r);
            EXPECT_EQ(ui::text("lb_opensubmission"), "") << "start " << start;
        }
        fillIn(r, 1, 1);
        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0), intention(r, 1, 1)}));
        EXPECT_TRUE(namesWithBlanks().isEmpty()) << namesWithBlanks().join(", ").toStdString();
    }
}

// A number typed with many blanks is the number: its photographs' files are named by it and
// the report goes with them.
TEST_F(SubmissionRoadTest, ANumberTypedWithManyBlanksFilesWithItsPhotographs) {
    QString typed = sd::AccountService::kDemoPhone;
    for (int i = typed.size() - 1; i > 0; --i) typed.insert(i, QString(6, QLatin1Char(' ')));
    ASSERT_GE(typed.count(QLatin1Char(' ')), 50);
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        countDemoRecords(r);
        signInOnTheLoginPage(typed);
        fileFirst(r, 0, 0, First::Filed);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)}));
    }
}

// An earlier version left an open report under each way of typing the number: the number's own
// is taken up first, the other waits (neither is written over) and is taken up once the first
// is settled; each is found at the service, none filed twice.
TEST_F(SubmissionRoadTest, ReportsKeptUnderBothWaysOfTypingTheNumberAreEachFoundOnce) {
    const FormRoad r = roads().last();
    const QString digits = sd::AccountService::kDemoPhone, typedName = QStringLiteral("138%200013%208000");
    const QString aside = home() + "/aside";
    countDemoRecords(r);
    fileFirst(r, 0, 0, First::SaveLostFiled);
    killAndRestartApplication([&] { moveRecords(openSubmissionStore(), aside, digits, typedName); });
    fileFirst(r, 1, 1, First::SaveLostFiled);
    killAndRestartApplication([&] { moveRecords(aside, openSubmissionStore(), typedName, typedName); });
    service->clearScripts();
    answerGeocode();

    for (const int i : {1, 0}) {
        openForm(r);
        EXPECT_EQ(ui::text("tv_faultsubscribe"), QString::fromUtf8(kIntention[i]));
        EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice));
        submit(r);
        expectFiled(r);
    }
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0), intention(r, 1, 1)})) << "each found, none filed twice";
    EXPECT_TRUE(namesWithBlanks().isEmpty()) << namesWithBlanks().join(", ").toStdString();
}

// A lost answer is carried on with its own record: the earliest with its entries that the list
// gained since it left. The same entries filed after it (on the customer's other phone, or kept
// by an earlier version under the number as typed) are another record, which it never takes:
// each record ends holding its own photographs once.
TEST_F(SubmissionRoadTest, ALostAnswerIsCarriedOnWithItsOwnRecordNeverALaterFilingOfTheSameEntries) {
    const QString digits = sd::AccountService::kDemoPhone;
    enum class Home { OtherPhone, BothSpellings, BothReadOneList };
    const char* const names[] = {"filed again on another phone", "under both spellings",
                                 "under both spellings, each save after one list read"};
    for (const Home h : {Home::OtherPhone, Home::BothSpellings, Home::BothReadOneList}) {
        const bool otherPhone = h == Home::OtherPhone;
        for (const FormRoad& r : roads()) {
            SCOPED_TRACE(std::string(names[int(h)]) + ", " + r.name);
            restartWithoutScripts();
            countDemoRecords(r);
            const QList<int> photos = isFault(r) ? QList<int>{0, 1} : QList<int>{0};
            if (otherPhone) {
                const QString firstPhone = home() + "/first-phone";
                fileAnswerLost(r, 0, photos);
                killAndRestartApplication([&] { moveRecords(openSubmissionStore(), firstPhone, digits, digits); });
                openForm(r);
                fillIn(r, 0, 0);
                if (isFault(r)) showFaultPhotos(photos);
                submit(r);
                expectFiled(r);
                killAndRestartApplication([&] {
                    ASSERT_TRUE(QDir(openSubmissionStore()).removeRecursively());
                    moveRecords(firstPhone, openSubmissionStore(), digits, digits);
                });
                service->clearScripts();
                answerGeocode();
            } else {
                leaveUnderBothSpellings(r, 0, photos, 0, photos);
            }
            // Both saves left after one reading of the list (two phones at once): the record the
            // first was found as is never taken by the second.
            if (h == Home::BothReadOneList) bothSavedAfterOneListRead(r);
            // Each open record is carried on once; then the form holds nothing open.
            for (int n = 0; n < (otherPhone ? 1 : 2); ++n) {
                if (n == 0 || isFault(r)) openForm(r);
                EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice));
                submit(r);
                expectFiled(r);
            }
            if (!isFault(r)) {
                submit(r);
                EXPECT_EQ(alertsText(), alertOf("该申请已提交成功，无需重复提交，请返回！"));
            } else {
                openForm(r);
                EXPECT_EQ(ui::text("lb_opensubmission"), "");
            }
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, photos), intention(r, 0, photos)}))
                << "each record holds its own photographs once";
        }
    }
}

// An earlier version left two applications open, each a save whose answer was lost: one under
// the number, one under the number as typed, which waits and is taken up once the first is
// filed. The entries just filed stay known as filed: the 提交 that carries on the waiting one
// says both stand, and the next files nothing; each is held once.
TEST_F(SubmissionRoadTest, EntriesJustFiledAreNeverFiledAgainAfterAWaitingApplicationIsTakenUp) {
    const FormRoad r = roads().first();
    countDemoRecords(r);
    leaveUnderBothSpellings(r, 1, {1}, 0, {0});
    settleBothApplications(r);
    EXPECT_EQ(ui::text("txtContactName"), QString::fromUtf8(kApplicant[1])) << "the form shows the one it filed";
    EXPECT_EQ(ui::text("lb_opensubmission"), "");
    expectARepeatRefused(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 1, 1), intention(r, 0, 0)})) << "each once, with its photograph";

    // Its record damaged, what was filed is unknown but for what this form knows it filed: anything
    // new is asked about before it is filed. Each kind of damage from a sound record; one not as
    // written (of another shape, a list taken in part) is damage too, kept aside, never read as
    // "nothing filed".
    const QString filed = filedRecord(r);
    QFile whole(filed);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();
    const QJsonObject sound = QJsonDocument::fromJson(bytes).object();
    const auto changed = [&](const char* key, const QJsonValue& value) {
        QJsonObject o = sound;
        o[key] = value;
        return QJsonDocument(o).toJson();
    };
    QJsonArray partly = sound["filed"].toArray();
    partly.append(QJsonObject{{"id", 7}});
    struct Row {
        std::string name;
        std::function<void()> apply;
        QByteArray laid; // bytes only this record's reader can judge
    };
    QList<Row> rows;
    for (const HomeDamage& damage : HomeDamage::all())
        rows.append({damage.name, [&, damage] { damage.apply(filed, bytes); }, {}});
    const std::pair<const char*, QByteArray> shapes[] = {
        {"another shape", "{\"submissions\":[]}"},
        {"a list of another shape", changed("filed", QJsonObject())},
        {"a list taken in part", changed("filed", partly)},
        {"claims of another shape", changed("claimed", "100005")},
        {"unknown of another shape", changed("unknown", "no")},
    };
    for (const auto& [name, laid] : shapes) rows.append({name, [&, laid] { HomeDamage::lay(filed, laid); }, laid});
    fillIn(r, 2, 2);
    for (const auto& [name, apply, laid] : rows) {
        SCOPED_TRACE(name);
        HomeDamage::lay(filed, bytes);
        apply();
        submit(r);
        expectAskedFirst(r);
        ASSERT_TRUE(ui::pressAlert(0)); // 取消
        ASSERT_TRUE(awaitIdle(rootPage()));
        EXPECT_TRUE(service->requestsTo(r.save).isEmpty());
        EXPECT_TRUE(readJson(filed)["unknown"].toBool()) << "its place says what it held is unknown";
        if (laid.isEmpty()) continue;
        bool keptAside = false;
        for (const QString& name : pf::HomeFile::keptAside(filed)) {
            QFile aside(QFileInfo(filed).dir().filePath(name));
            const QFileInfo info(aside.fileName());
            keptAside = keptAside || (info.isFile() && !info.isSymLink() && info.size() == laid.size() &&
                                      aside.open(QIODevice::ReadOnly) && aside.readAll() == laid);
        }
        EXPECT_TRUE(keptAside) << "kept aside as it was";
    }
    HomeDamage::releasePipes();

    // What was filed is forgotten once the form is opened anew.
    openForm(r);
    fillIn(r, 1, 1);
    submit(r);
    expectFiled(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 1, 1), intention(r, 0, 0), intention(r, 1, 1)}));
}

// A save that never left waits (its connection refused), the list read before it. Meanwhile the
// customer's other phone files the same entries, with the same picture, another, or none that
// reached the service. After a restart the waiting save goes once the list is read anew, and its
// answer is lost: the look-up takes its own record, never the other phone's; each holds its own
// photograph once.
TEST_F(SubmissionRoadTest, AWaitingSaveGoesWithTheListReadRightBeforeIt) {
    constexpr int kNone = -1;
    for (const FormRoad& r : roads())
        for (const int otherPhoto : {0, 1, kNone}) {
            SCOPED_TRACE(std::string(r.name) + (otherPhoto == 0   ? ", the same picture"
                                                : otherPhoto == 1 ? ", another picture"
                                                                  : ", no picture held"));
            restartWithoutScripts();
            countDemoRecords(r);
            fileFirst(r, 0, 0, First::SaveNeverLeft);
            onAnotherPhone([&] {
                openForm(r);
                // A report takes one at least: its upload is refused.
                const bool refused = otherPhoto == kNone && isFault(r);
                fillIn(r, 0, refused ? 1 : otherPhoto);
                if (refused) service->script("POST", r.photo, sd::resultWord("systemerror"));
                submit(r);
                if (refused) EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
                else expectFiled(r);
            });
            openForm(r);
            loseNextSave(r);
            submit(r);
            EXPECT_EQ(alertsText(), alertOf(r.unknownAlert));
            closeAlerts();
            submit(r);
            expectFiled(r);
            const QList<int> other = otherPhoto == kNone ? QList<int>{} : QList<int>{otherPhoto};
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, other), intention(r, 0, 0)}))
                << "each record holds its own photograph once";
        }
}

// Both spellings of the number hold the same entries, both saves after one reading of the list,
// both answers lost. The first is carried on with the earliest record; whatever comes before the
// second is (a restart, the form opened again, the home's record of what was found damaged), the
// second never takes that record: it is carried on with its own, each record holding its own
// photographs once. Where that record is damaged, the customer is asked first and 取消 sends
// nothing.
TEST_F(SubmissionRoadTest, ARecordOneSubmissionWasFoundAsIsNeverTakenByAnother) {
    enum class Between { Restart, Reopen, Damaged };
    const char* const between[] = {"a restart", "the form opened again", "what was found damaged"};
    struct Case {
        bool fault;
        QList<int> first, then; // their photographs
    };
    // The first without a photograph leaves its record bare: only what was found tells them apart.
    const Case cases[] = {{false, {}, {0}}, {false, {0}, {0}}, {true, {0, 1}, {0, 1}}};
    for (const Case& c : cases)
        for (const Between b : {Between::Restart, Between::Reopen, Between::Damaged}) {
            const FormRoad r = roads().at(c.fault ? 1 : 0);
            SCOPED_TRACE(std::string(r.name) + " with " + std::to_string(c.first.size()) + " photographs, then " +
                         between[int(b)]);
            restartWithoutScripts();
            countDemoRecords(r);
            leaveUnderBothSpellings(r, 0, c.first, 0, c.then);
            bothSavedAfterOneListRead(r);
            openForm(r);
            submit(r);
            expectFiled(r);
            if (b == Between::Reopen) {
                showPage(isFault(r) ? QXFaultRepairViewController::kIdentifier : QXBusinessListViewController::kIdentifier);
                ASSERT_TRUE(awaitIdle(rootPage()));
            } else {
                if (b == Between::Damaged) HomeDamage::lay(filedRecord(r), "{\"filed\":");
                restartWithoutScripts();
            }
            openForm(r);
            EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice));
            if (b == Between::Damaged) {
                service->clearRequests();
                submit(r);
                expectAskedFirst(r);
                ASSERT_TRUE(ui::pressAlert(0)); // 取消
                ASSERT_TRUE(awaitIdle(rootPage()));
                EXPECT_TRUE(service->requestsTo(r.list.section('{', 0, 0)).isEmpty()) << "nothing is looked up";
                EXPECT_TRUE(service->requestsTo(r.save).isEmpty());
                tapSubmit(r);
                ASSERT_TRUE(ui::pressAlert(1)); // 仍要提交
                ASSERT_TRUE(awaitIdle(rootPage()));
            } else {
                submit(r);
            }
            expectFiled(r);
            const QList<Held> expected{intention(r, 0, c.first), intention(r, 0, c.then)};
            if (b == Between::Damaged && c.first.isEmpty()) {
                // Two bare records of the same entries: nothing tells them apart once what was
                // found is unknown. The photograph goes to one of them, once.
                const QList<Held> records = held(r);
                ASSERT_EQ(records.size(), 2);
                EXPECT_EQ(records[0].photos.size() + records[1].photos.size(), 1);
                continue;
            }
            EXPECT_EQ(held(r), expected) << "each record holds its own photographs once";
        }
}

// One account, two phones: this phone's save is held on its way, its answer never comes; the
// other phone files the same entries whole (the same picture or another). This save reaches the
// service after that filing, or never does. The look-up never takes the other phone's record,
// which holds photographs this phone never sent: it takes its own, or files the form once where
// none is; nothing goes over a photograph the service holds, and nothing is said of photographs
// this phone never had.
TEST_F(SubmissionRoadTest, ARecordHoldingPhotographsASubmissionNeverSentIsAnotherFilings) {
    for (const FormRoad& r : roads())
        for (const bool arrives : {true, false})
            for (const int otherPhoto : {0, 1}) {
                SCOPED_TRACE(std::string(r.name) + (arrives ? ", arriving late" : ", never arriving") +
                             (otherPhoto == 0 ? ", the same picture" : ", another picture"));
                restartWithoutScripts();
                countDemoRecords(r);
                openForm(r);
                fillIn(r, 0, 0);
                if (arrives) service->holdArrival("PUT", r.save, 1);
                else service->script("PUT", r.save, sd::failureReply(sd::Failure::EmptyBody), 1);
                tapSubmit(r);
                if (arrives) {
                    ASSERT_TRUE(waitUntil([&] { return service->held() == 1; }));
                    advance(QXNetRequest::kPostTimeout + 1);
                }
                ASSERT_TRUE(awaitIdle(rootPage()));
                EXPECT_EQ(alertsText(), alertOf(r.unknownAlert));
                closeAlerts();
                onAnotherPhone([&] {
                    openForm(r);
                    fillIn(r, 0, otherPhoto);
                    submit(r);
                    expectFiled(r);
                });
                if (arrives) {
                    service->releaseAll();
                    ASSERT_TRUE(awaitApplication());
                    ASSERT_EQ(held(r).size(), 2) << "this phone's save arrived last";
                }
                openForm(r);
                service->clearRequests();
                submit(r);
                expectFiled(r);
                EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, otherPhoto), intention(r, 0, 0)}))
                    << "each record holds its own photograph once";
                const QList<sd::Request> sent = service->requestsTo(r.save);
                EXPECT_EQ(std::count_if(sent.cbegin(), sent.cend(), [](const sd::Request& q) { return q.method == "PUT"; }),
                          arrives ? 0 : 1)
                    << "filed once, only where it never arrived";
            }
}

// The record of what was filed is damaged while the form is open, before a waiting application
// is settled by what it was saved with: the customer is asked before it is looked up (取消 sends
// nothing); what this form filed is still known, said filed and never filed again; once the
// customer went on, nothing more is asked.
TEST_F(SubmissionRoadTest, WhatWasJustFiledStaysKnownWhenItsRecordIsDamaged) {
    const FormRoad r = roads().first();
    for (const HomeDamage& damage : HomeDamage::all()) {
        SCOPED_TRACE(damage.name);
        restartWithoutScripts();
        countDemoRecords(r);
        leaveUnderBothSpellings(r, 1, {1}, 0, {0});
        openForm(r);
        submit(r);
        expectFiled(r);
        damage.apply(filedRecord(r), "{}");

        service->clearRequests();
        submit(r);
        expectAskedFirst(r);
        ASSERT_TRUE(ui::pressAlert(0)); // 取消
        ASSERT_TRUE(awaitIdle(rootPage()));
        EXPECT_TRUE(service->requests().isEmpty()) << "nothing is looked up";
        tapSubmit(r);
        ASSERT_TRUE(ui::pressAlert(1)); // 仍要提交
        ASSERT_TRUE(awaitIdle(rootPage()));
        EXPECT_EQ(alertsText(), alertOf("上次提交的申请已受理（未重复申请）；表单中的申请已提交成功，无需重复提交"));
        closeAlerts();
        expectARepeatRefused(r);

        fillIn(r, 2, 2);
        submit(r);
        expectFiled(r); // answered once: not asked again
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 1, 1), intention(r, 0, 0), intention(r, 2, 2)}));
        HomeDamage::releasePipes();
    }
}

// Damage of the record of what was filed is never written over as if nothing were unknown: an
// application whose photograph is still to go is settled after it, and the next new entries are
// still asked about.
TEST_F(SubmissionRoadTest, AWriteAfterDamageKeepsWhatWasFiledUnknown) {
    const FormRoad r = roads().first();
    countDemoRecords(r);
    fileFirst(r, 1, 1, First::PhotoRefused);
    service->clearScripts();
    HomeDamage::lay(filedRecord(r), "{\"filed\":");
    submit(r);
    expectFiled(r);
    EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.lostNotice));
    fillIn(r, 2, 2);
    service->clearRequests();
    submit(r);
    expectAskedFirst(r);
    ASSERT_TRUE(ui::pressAlert(0)); // 取消
    ASSERT_TRUE(awaitIdle(rootPage()));
    EXPECT_TRUE(service->requestsTo(r.save).isEmpty());
    tapSubmit(r);
    ASSERT_TRUE(ui::pressAlert(1)); // 仍要提交
    ASSERT_TRUE(awaitIdle(rootPage()));
    expectFiled(r);
    EXPECT_EQ(ui::text("lb_opensubmission"), "");
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 1, 1), intention(r, 2, 2)}));
}

// Both spellings of the number hold the same application, each with its own photograph. The
// form shows the number's own; once it is filed, the one that waited is taken up: the 提交 that
// settles it sends its own photograph, never the one the form shows, and tells both.
TEST_F(SubmissionRoadTest, AnApplicationTakenUpAfterAnotherGoesWithItsOwnPhotograph) {
    const FormRoad r = roads().first();
    countDemoRecords(r);
    leaveUnderBothSpellings(r, 0, {0}, 0, {1});
    settleBothApplications(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0), intention(r, 0, 1)})) << "each with its own photograph";
}

// Killed once the service answered that it holds the last photograph, before the submission was
// settled: the form never says a photograph is still to go, and 提交 settles it, sending nothing.
TEST_F(SubmissionRoadTest, ASubmissionWhoseLastPhotographIsHeldSaysNoneIsStillToGo) {
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        restartWithoutScripts();
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::PhotoAnswerLost);
        const QString record = openSubmissionStore() + "/" + r.recordName + sd::AccountService::kDemoPhone + ".json";
        killAndRestartApplication([&] {
            QJsonObject o = readJson(record);
            o["heldPhotos"] = o["sentPhotos"];
            writeJson(record, o);
        });
        openForm(r);
        EXPECT_EQ(ui::text("lb_opensubmission"), "");
        service->clearRequests();
        submit(r);
        expectFiled(r);
        for (const sd::Request& sent : service->requestsTo(r.photo.section('{', 0, 0)))
            EXPECT_NE(sent.method, "POST") << "no photograph goes again";
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)}));
    }
}

// Two submissions of the same entries under both spellings, both saves after one reading of the
// list, both answers lost. The first is found, its photograph refused, and let go as the customer
// moves on; the one that waited is carried on after a restart: never with the record the first
// was found as, though that one holds no photograph, also where its finding could not be written
// down at once.
TEST_F(SubmissionRoadTest, ARecordASubmissionLetGoWasFoundAsStaysItsOwn) {
    for (const FormRoad& r : roads())
        for (const bool unwritten : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (unwritten ? ", its finding unwritten at first" : ""));
            restartWithoutScripts();
            countDemoRecords(r);
            leaveUnderBothSpellings(r, 0, {0}, 0, {0});
            bothSavedAfterOneListRead(r);
            openForm(r);
            service->script("POST", r.photo, sd::resultWord("systemerror"));
            {
                std::optional<pf::HomeFile::KilledScope> claims;
                if (unwritten)
                    claims.emplace(pf::HomeFile::Kill::AtFlush, [](const QString& path) { return path.endsWith(".filed"); });
                submit(r);
            }
            // A bare record whose photograph the service refused was never shown to be its own.
            EXPECT_EQ(alertsText(), alertOf(isFault(r) ? r.photoFailedAlert : r.unknownAlert));
            fillIn(r, 1, 1);
            submit(r);
            EXPECT_EQ(alertsText(), alertOf(r.earlierPhotoFailedAlert));
            restartWithoutScripts();
            openForm(r);
            EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice));
            submit(r);
            expectFiled(r);
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, QList<int>{}), intention(r, 0, 0)}))
                << "the one let go stays without its photograph; the other holds its own";
        }
}

// A look-up finds no record its own, and something came between its reading of the list and
// the filing: it asked what the records it may take hold, or it asked the customer first (a
// record of the account damaged). Meanwhile a third phone files the same entries. The form goes
// once, after the list is read again; that save's answer lost too, its look-up takes its own
// record, never the third phone's.
TEST_F(SubmissionRoadTest, AFilingAfterAnythingWasAskedReadsTheListAgain) {
    const FormRoad r = roads().first();
    const QString phone = sd::AccountService::kDemoPhone;
    // The third phone's filing of these entries, without a photograph.
    const auto fileOnAThirdPhone = [&](const QXTextMap& values) {
        struct Answer : QXRequestDelegate {
            bool done = false;
            void BeginRequest() override {}
            void SuccessRequest(const QByteArray&) override { done = true; }
            void FailedRequest(const QString&) override { done = true; }
        } answer;
        QXBusiAcceptDAO third;
        third.setDelegate(&answer);
        third.SaveData(AppDelegate::App()->sessionKey(), values);
        ASSERT_TRUE(waitUntil([&] { return answer.done; }));
    };
    for (const bool customerAsked : {false, true}) {
        SCOPED_TRACE(customerAsked ? "the customer asked" : "records asked about");
        restartWithoutScripts();
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::SaveNeverArrives);
        const std::optional<QXOpenSubmission> open = QXOpenSubmission::load(QXOpenSubmission::Kind::ServiceApplication, phone).open;
        ASSERT_TRUE(open);
        QList<Held> expected;
        if (customerAsked) {
            killAndRestartApplication([&] {
                HomeDamage::lay(openSubmissionStore() + "/letGoServiceApplication_" + phone + ".json", "{");
            });
            openForm(r);
            submit(r);
            expectAskedFirst(r);
            fileOnAThirdPhone(open->values);
            loseNextSave(r);
            ASSERT_TRUE(ui::pressAlert(1)); // 仍要提交
        } else {
            onAnotherPhone([&] {
                openForm(r);
                fillIn(r, 0, 1);
                submit(r);
                expectFiled(r);
            });
            expected << intention(r, 0, 1);
            openForm(r);
            service->hold("GET", sd::AccountService::kRestPath + QString("business/image/{id}"), 1);
            tapSubmit(r);
            ASSERT_TRUE(waitUntil([&] { return service->held() == 1; }));
            fileOnAThirdPhone(open->values);
            loseNextSave(r);
            service->releaseAll();
        }
        ASSERT_TRUE(awaitIdle(rootPage()));
        EXPECT_EQ(alertsText(), alertOf(r.unknownAlert));
        closeAlerts();
        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), expected << intention(r, 0, QList<int>{}) << intention(r, 0, 0));
    }
}

// A record of the account is damaged beside the record of what was filed: a 提交 whose
// submission turns out never filed asks the customer once, before it is looked up, and files it.
TEST_F(SubmissionRoadTest, TheCustomerIsAskedOnceASubmit) {
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        restartWithoutScripts();
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::SaveNeverArrives);
        killAndRestartApplication([&] {
            const QString letGo = openSubmissionStore() + "/" + QString::fromLatin1(r.recordName).replace("open", "letGo") +
                                  sd::AccountService::kDemoPhone + ".json";
            HomeDamage::lay(letGo, "{");
            HomeDamage::lay(filedRecord(r), "{");
        });
        openForm(r);
        submit(r);
        goOnWhenAsked(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)}));
    }
}

// A lost answer is carried on with the record the service made first among those the list
// gained with its entries, whatever order the list gives them in: the same entries filed on
// the customer's other phone a minute later stay as they were, without its photographs.
TEST_F(SubmissionRoadTest, ALostAnswerTakesTheRecordMadeFirstWhateverTheListsOrder) {
    const QString phone = sd::AccountService::kDemoPhone;
    for (const FormRoad& r : roads()) {
        SCOPED_TRACE(r.name);
        countDemoRecords(r);
        const QList<int> photos = isFault(r) ? QList<int>{0, 1} : QList<int>{0};
        fileAnswerLost(r, 0, photos);
        advance(60);
        QString own, later, ownTime, laterTime;
        if (isFault(r)) {
            own = faults->reports().first().fields.value("faultid");
            later = faults->fileAgain(own);
            ASSERT_EQ(faults->reports().first().fields.value("faultid"), later) << "listed before its own";
            ownTime = faults->reports().at(1).fields.value("fault_date");
            laterTime = faults->reports().first().fields.value("fault_date");
        } else {
            own = busi->applications(phone).last().bussid;
            later = busi->fileAgain(phone, own);
            ownTime = busi->applications(phone).at(busi->applications(phone).size() - 2).createtime;
            laterTime = busi->applications(phone).last().createtime;
        }
        ASSERT_FALSE(later.isEmpty());
        ASSERT_LT(ownTime, laterTime) << "made a minute apart";

        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, photos), intention(r, 0, QList<int>{})}))
            << "its own record holds its photographs, the later filing none";
    }
}

// The longest note a customer can meet: a report whose save never left, both its photographs'
// files since lost, beside a damaged record of one let go. At the phone's width it takes three
// lines, all of them shown below 提交, with nothing over it, the form reaching down to its end.
TEST_F(SubmissionRoadTest, TheLongestNoteIsShownWhole) {
    const FormRoad r = roads().last();
    openForm(r);
    fillIn(r, 0, 0);
    showFaultPhotos({0, 1});
    refuseConnectionsAfter(r.list);
    submit(r);
    connectAgain();
    EXPECT_EQ(alertsText(), kNetworkAlert);
    closeAlerts();
    for (const int photo : {0, 1}) ASSERT_TRUE(QFile::remove(photoFile(r, photo)));
    QFile letGo(openSubmissionStore() + "/" + QString::fromLatin1(r.recordName).replace(0, 4, "letGo") +
                sd::AccountService::kDemoPhone + ".json");
    ASSERT_TRUE(letGo.open(QIODevice::WriteOnly));
    letGo.write("{\"state\":\"filed\",\"values\":");
    letGo.close();
    restartWithoutScripts();

    openForm(r);
    auto* note = ui::find<pf::Label>("lb_opensubmission");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), QString::fromUtf8(r.lostNotice) + "；现场照片已损坏，还需重新添加2张后提交");
    EXPECT_EQ(ui::drawnLines(note), 3);
    EXPECT_TRUE(shownWhole(note));
    EXPECT_EQ(overlapping(note, {"control_backcontrol"}), QStringList());
    auto* scroll = ui::find<pf::ScrollView>("scroll_backscrol");
    ASSERT_TRUE(scroll);
    EXPECT_LE(pf::frame(note).bottom(), scroll->contentSize().height());
}

// What an application holds is known only from the service's answer about it: a successful
// reply of 100 bytes or fewer is "none", a photograph is one that decodes as an image, and
// anything else (an error status with or without a body, a longer reply that is no image) says
// nothing: no record is taken, nothing is sent or filed, and the next 提交 asks again. A record
// taken on a short reply whose photograph the service then refuses was never shown to be its
// own: it is looked up again, never written over. Asked of another filing's record, of the
// submission's own, and of a filed application resuming its photograph.
TEST_F(SubmissionRoadTest, WhatAnApplicationHoldsIsKnownOnlyFromTheServicesAnswer) {
    const FormRoad r = roads().first();
    const QString image = sd::AccountService::kRestPath + QString("business/image/{id}");
    enum class Says { Nothing, Image, Short };
    struct Row {
        const char* name;
        std::optional<sd::Reply> reply; // the first fetch's answer; none: the service's own
        Says says;
        bool addRefused = false;        // the add after it is refused as well
    };
    const QByteArray longWord = "<response><result>service_temporarily_unavailable_please_try_again_in_a_few_minutes"
                                "_thank_you</result></response>";
    const QList<Row> rows = {
        {"500, empty", sd::Reply::withStatus(500), Says::Nothing},
        {"503, empty", sd::Reply::withStatus(503), Says::Nothing},
        {"a 500 page", sd::failureReply(sd::Failure::ErrorPage), Says::Nothing},
        {"a long result word", sd::Reply::xml(longWord), Says::Nothing},
        {"a long body that is no image", sd::Reply::text(QByteArray(120, '\x07').toBase64()), Says::Nothing},
        {"an image", std::nullopt, Says::Image},
        {"the short none", sd::resultWord("nopic"), Says::Short},
        {"200, empty", sd::Reply::empty(), Says::Short},
        {"a short error word, then the add refused", sd::resultWord("systemerror"), Says::Short, true},
        {"a reply of 100 bytes", sd::Reply::xml(wordOfSize(100)), Says::Short},
        {"a reply of 101 bytes", sd::Reply::xml(wordOfSize(101)), Says::Nothing},
    };
    enum class Fetch { AnothersRecord, ItsOwnRecord, Resuming };
    for (const Fetch fetch : {Fetch::AnothersRecord, Fetch::ItsOwnRecord, Fetch::Resuming})
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (fetch == Fetch::AnothersRecord ? ", another filing's record"
                                                  : fetch == Fetch::ItsOwnRecord ? ", its own record"
                                                                                 : ", resuming a filed application"));
            restartWithoutScripts();
            countDemoRecords(r);
            QList<Held> standing;
            if (fetch == Fetch::AnothersRecord) {
                fileWhileTheOtherPhoneFilesWhole(r);
                standing = {intention(r, 0, 1), {intention(r, 0, 0).text, {}}};
            } else if (fetch == Fetch::ItsOwnRecord) {
                fileFirst(r, 0, 0, First::SaveLostFiled);
                onAnotherPhone([&] { fileFirst(r, 0, 1, First::Filed); });
                standing = {{intention(r, 0, 0).text, {}}, intention(r, 0, 1)};
            } else {
                fileFirst(r, 0, 0, First::PhotoAnswerLost);
                standing = {intention(r, 0, 0)};
            }
            ASSERT_EQ(held(r), standing);
            openForm(r);
            service->clearRequests();
            if (row.reply) service->script("GET", image, *row.reply, 1);
            // Its own bare record takes the add; here the service refuses it all the same.
            if (row.addRefused && fetch == Fetch::ItsOwnRecord) service->script("POST", r.photo, sd::resultWord("parametererror"), 1);
            submit(r);
            // A short reply takes a record: the add goes, and only the service's answer to it counts.
            const bool shortTaken = row.says == Says::Short;
            const bool filedAtOnce =
                row.says == Says::Image || (shortTaken && fetch == Fetch::ItsOwnRecord && !row.addRefused);
            if (filedAtOnce) {
                expectFiled(r);
            } else {
                EXPECT_EQ(alertsText(), alertOf(fetch == Fetch::Resuming ? r.photoFailedAlert : r.unknownAlert));
                closeAlerts();
                EXPECT_EQ(requestsOf("POST", r.photo), shortTaken ? 1 : 0) << "nothing sent on an answer that says nothing";
                EXPECT_EQ(held(r), standing) << "nothing written over";
                submit(r);
                expectFiled(r);
            }
            EXPECT_EQ(requestsOf("PUT", r.save), 0) << "never filed again";
            const QList<Held> expected = fetch == Fetch::AnothersRecord ? QList<Held>{intention(r, 0, 1), intention(r, 0, 0)}
                                         : fetch == Fetch::ItsOwnRecord ? QList<Held>{intention(r, 0, 0), intention(r, 0, 1)}
                                                                        : QList<Held>{intention(r, 0, 0)};
            EXPECT_EQ(held(r), expected) << "each record holds its own photograph";
        }
}

// One account, two phones, the same entries. This phone's save waits on its way; the other
// phone's save is answered but its first photograph's answer is an error page (it never
// arrived); this phone's save then arrives, its answer lost, and its look-up takes the other
// phone's bare record, made first (the list cannot tell the two apart), putting its photographs
// there. When the other phone carries on by its record's id, what that record holds it never
// sent: never counted as its own, never written over. Its report's own photographs go while the
// service keeps more, and it is told which did not, and that the report holds photographs not
// sent from this phone; its application's photograph cannot go without replacing this phone's:
// it is told so once, and the application is settled (no note, no photograph to send later), so
// that the next 提交 of the same entries is a repeat like that of any filed application.
TEST_F(SubmissionRoadTest, APhotographARecordHoldsThatTheSubmissionNeverSentIsAnotherFilings) {
    struct Case {
        FormRoad r;
        QList<int> mine, others; // each phone's photographs
        QList<int> ends;         // what the taken record ends with
        bool otherEntries = false; // the other phone's form holds other entries by then
        bool refused = false;      // the other phone's first upload is refused, not answered with an error page
    };
    const QList<Case> cases = {
        {roads().first(), {0}, {1}, {0}},
        {roads().first(), {0}, {1}, {0}, true},
        {roads().last(), {0}, {1}, {0, 1}},
        {roads().last(), {kNight}, {kOtherNight}, {kNight, kOtherNight}}, // two dark shots
        {roads().last(), {0, 2}, {1, 3}, {0, 2, 1}},
        {roads().last(), {0, 2}, {1, 3}, {0, 2, 1}, false, true},
        // The other phone's only upload refused, so that it never went, and this phone's an alike
        // shot: the other phone's photograph is never taken for it.
        {roads().first(), {kNight}, {kNightBrighter}, {kNight}, false, true},
        {roads().first(), {kShot}, {kOffAPixel}, {kShot}, false, true},
        {roads().first(), {kCardBlurred}, {kCard}, {kCardBlurred}, false, true},
        {roads().last(), {kNight}, {kNightBrighter}, {kNight, kNightBrighter}, false, true},
        {roads().last(), {kOffAPixel}, {kShot}, {kOffAPixel, kShot}, false, true},
        {roads().last(), {kCard}, {kCardBlurred}, {kCard, kCardBlurred}, false, true},
        // The other phone's only upload answered with an error page, so that it may have gone, and
        // this phone's an alike shot: the picture may be its own re-saved, which proves nothing
        // held; its photograph goes once more, in place of the one held.
        {roads().first(), {kNight}, {kNightBrighter}, {kNightBrighter}},
        {roads().first(), {kShot}, {kOffAPixel}, {kOffAPixel}},
        {roads().first(), {kCardBlurred}, {kCard}, {kCard}},
        {roads().first(), {kCard}, {kCardBlurred}, {kCardBlurred}},
    };
    for (const Case& c : cases) {
        const FormRoad& r = c.r;
        SCOPED_TRACE(std::string(r.name) + " with " + std::to_string(c.mine.size()) + " photographs a phone" +
                     (c.mine.first() >= kShot ? ", alike shots " + std::to_string(c.mine.first()) + "/" +
                                                    std::to_string(c.others.first())
                                              : "") +
                     (c.otherEntries ? ", other entries on the form" : "") + (c.refused ? ", refused" : ""));
        restartWithoutScripts();
        countDemoRecords(r);
        fileSaveHeldOnItsWay(r, c.mine);
        switchPhone(); // the other phone
        openForm(r);
        fillIn(r, 0, c.others.first());
        if (isFault(r)) showFaultPhotos(c.others);
        service->script("POST", r.photo, c.refused ? sd::resultWord("systemerror") : sd::failureReply(sd::Failure::ErrorPage), 1);
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
        closeAlerts();
        service->releaseAll();
        ASSERT_TRUE(awaitApplication());
        const Held bare{intention(r, 0, 0).text, {}};
        ASSERT_EQ(held(r), (QList<Held>{bare, bare}));

        switchPhone(); // this phone
        openForm(r);
        submit(r);
        expectFiled(r);
        ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, c.mine), bare})) << "the other phone's record taken";

        switchPhone(); // the other phone, by its record's id
        openForm(r);
        service->clearRequests();
        if (c.otherEntries) {
            // The form has moved on: the application stands holding this phone's photograph, which
            // cannot be replaced from the other; it is settled, the form's entries not filed.
            fillIn(r, 1, 3);
            submitTappedTwice(r);
            EXPECT_EQ(alertsText(), alertOf("上次提交的申请已受理，该申请已有一张非本机上传的证件照片，无法在本机更换；"
                                            "表单中的修改未提交，如需另行申请请再次提交"));
            EXPECT_EQ(requestsOf("POST", r.photo), 0) << "never written over";
            closeAlerts();
            EXPECT_EQ(ui::text("lb_opensubmission"), "") << "settled: nothing left to send";
        } else if (!isFault(r) && c.ends == c.others) {
            submitTappedTwice(r);
            expectFiled(r);
            EXPECT_EQ(requestsOf("POST", r.photo), 1) << "its photograph, once";
        } else if (!isFault(r)) {
            submitTappedTwice(r);
            EXPECT_EQ(alertsText(), alertOf(kHoldsAnothers));
            EXPECT_EQ(requestsOf("POST", r.photo), 0) << "never written over";
            closeAlerts();
            EXPECT_EQ(ui::text("lb_opensubmission"), "") << "settled: nothing left to send";
            expectARepeatRefused(r);
            closeAlerts();
            openForm(r);
            EXPECT_EQ(ui::text("lb_opensubmission"), "") << "nor after the form is opened again";
        } else if (c.ends.size() < c.mine.size() + c.others.size()) {
            submitTappedTwice(r);
            EXPECT_EQ(alertsText(), alertOf("故障信息已提交。该报修已有非本机上传的现场照片，每条报修最多保留3张，"
                                            "表单中的第2张现场照片未上传"));
        } else {
            submitTappedTwice(r);
            expectFiled(r); // nothing said of photographs it never had
        }
        closeAlerts();
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, c.ends), bare}));
        EXPECT_EQ(requestsOf("PUT", r.save), 0);
        switchPhone(); // back to this phone for the next case
    }
}

// A report's photograph whose answer never came: the list counts what the record holds, and each
// photograph it names is fetched and known by what it is before anything more goes. An answer
// to that fetch that shows no image says nothing: nothing goes, the customer is told the
// photographs did not go, and the next 提交 asks again.
TEST_F(SubmissionRoadTest, WhatAReportHoldsIsAskedPhotographByPhotographWhenAnAnswerNeverCame) {
    const FormRoad r = roads().last();
    const QString picture = sd::AccountService::kRestPath + QString("newbusi/fault/attach/{id}");
    const QList<std::pair<const char*, std::optional<sd::Reply>>> rows = {
        {"the photographs", std::nullopt},
        {"500, empty", sd::Reply::withStatus(500)},
        {"a 500 page", sd::failureReply(sd::Failure::ErrorPage)},
        {"a result word", sd::resultWord("parametererror")},
        {"a long body that is no image", sd::Reply::text(QByteArray(120, '\x07').toBase64())},
        {"the photograph under an error status", sd::Reply::withStatus(500, jpeg(0).toBase64())},
        {"killed while it is out", std::nullopt},
    };
    for (const auto& [name, reply] : rows) {
        SCOPED_TRACE(name);
        restartWithoutScripts();
        countDemoRecords(r);
        fileReportWithPhotos(r, {0, 1}, [this] {
            faults->loseAnswer(sd::FaultService::Call::Upload, 1, 1, sd::failureReply(sd::Failure::EmptyBody));
        });
        service->clearRequests();
        if (std::string(name) == "killed while it is out") {
            submitHeld(r, "GET", picture);
            restartWithoutScripts();
            openForm(r);
        } else if (reply) {
            service->script("GET", picture, *reply, 1);
            submit(r);
            EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
            closeAlerts();
        }
        submit(r);
        expectFiled(r);
        EXPECT_EQ(requestsOf("POST", r.photo), 0) << "nothing sent again";
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1})}));
    }
}

// A look-up after a lost answer asks what a record with its entries holds before it takes it.
// When that fetch fails (no connection made, an error page, no answer in time), where the
// application stands is unknown: the customer is told so, and nothing is filed or sent. The
// next 提交 looks it up again and carries it on, once.
TEST_F(SubmissionRoadTest, AFailedFetchOfWhatARecordHoldsLeavesTheOutcomeUnknown) {
    const FormRoad r = roads().first();
    const QString image = sd::AccountService::kRestPath + QString("business/image/{id}");
    enum class Fetch { Refused, ErrorPage, NoAnswer };
    const char* const names[] = {"no connection made", "an error page", "no answer in time"};
    for (const Fetch fetch : {Fetch::Refused, Fetch::ErrorPage, Fetch::NoAnswer}) {
        SCOPED_TRACE(names[int(fetch)]);
        restartWithoutScripts();
        countDemoRecords(r);
        fileAnswerLost(r, 0, {0});
        service->clearRequests();
        if (fetch == Fetch::Refused) refuseConnectionsAfter(r.list.section('{', 0, 0));
        else service->script("GET", image, fetch == Fetch::ErrorPage ? sd::failureReply(sd::Failure::ErrorPage) : sd::Reply::noAnswer(), 1);
        const int unanswered = service->unanswered();
        tapSubmit(r);
        if (fetch == Fetch::NoAnswer) {
            ASSERT_TRUE(waitUntil([&] { return service->unanswered() > unanswered; }));
            advance(QXNetRequest::kPostTimeout + 1);
        }
        ASSERT_TRUE(awaitIdle(rootPage()));
        connectAgain();
        EXPECT_EQ(alertsText(), alertOf(r.unknownAlert));
        EXPECT_EQ(ui::text("lb_opensubmission"), QString::fromUtf8(r.openNotice));
        for (const sd::Request& sent : service->requests())
            EXPECT_EQ(sent.method, "GET") << "nothing filed or sent: " << sent.path.toStdString();
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, QList<int>{})}));

        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)})) << "carried on, once";
    }
}

// A record of the account is damaged: every 提交 that would file the form anew asks first. One
// whose list read came to nothing (it failed, or the service ended the session meanwhile) sent
// nothing, so the next 提交 asks again before anything goes (取消 sends nothing); once the
// customer goes on, the form is filed once.
TEST_F(SubmissionRoadTest, EverySubmitThatFilesAnewAsksAboutDamage) {
    enum class Lost { ListFailed, SessionEnded };
    for (const FormRoad& r : roads())
        for (const Lost lost : {Lost::ListFailed, Lost::SessionEnded}) {
            SCOPED_TRACE(std::string(r.name) + (lost == Lost::ListFailed ? ", the list read failed"
                                                                         : ", the session ended during the list read"));
            killAndRestartApplication([&] {
                ASSERT_TRUE(QDir().mkpath(openSubmissionStore()));
                HomeDamage::lay(openSubmissionStore() + "/" + QString::fromLatin1(r.recordName).replace("open", "letGo") +
                                    sd::AccountService::kDemoPhone + ".json",
                                "{");
            });
            service->clearScripts();
            answerGeocode();
            countDemoRecords(r);
            openForm(r);
            fillIn(r, 0, 0);
            service->script("GET", r.list,
                            lost == Lost::ListFailed ? sd::failureReply(sd::Failure::EmptyBody) : sd::resultWord("sessionisold"), 1);
            submit(r);
            goOnWhenAsked(r);
            if (lost == Lost::ListFailed) {
                EXPECT_EQ(alertsText(), kNetworkAlert);
            } else {
                ASSERT_TRUE(awaitApplication());
                signInAs(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
            }
            closeAlerts();
            EXPECT_TRUE(held(r).isEmpty());
            expectCancelledThenFiledOnce(r);
        }
}

// An application of the customer stands, its photograph refused; beside it waits one kept under
// the number as typed, whose save never arrived. The customer moves on: the first is let go, the
// waiting one taken up. Then the form holds the first one's entries again, with another
// photograph: the waiting one proves never filed, the one let go is taken up, and the photograph
// the form shows goes to it, as the form's own; nothing is filed twice.
TEST_F(SubmissionRoadTest, ALetGoApplicationTakenUpAfterAWaitingOneGoesWithTheFormsPhotograph) {
    const FormRoad r = roads().first();
    const QString digits = sd::AccountService::kDemoPhone, typedName = QStringLiteral("138%200013%208000");
    const QString aside = home() + "/aside";
    countDemoRecords(r);
    fileAnswerLost(r, 1, {1});
    killAndRestartApplication([&] { moveRecords(openSubmissionStore(), aside, digits, digits); });
    fileFirst(r, 2, 2, First::SaveNeverArrives);
    killAndRestartApplication([&] {
        moveRecords(openSubmissionStore(), openSubmissionStore(), digits, typedName);
        moveRecords(aside, openSubmissionStore(), digits, digits);
    });
    service->clearScripts();
    answerGeocode();

    openForm(r);
    EXPECT_EQ(ui::text("txtContactName"), QString::fromUtf8(kApplicant[1]));
    fillIn(r, 0, 0);
    service->script("POST", r.photo, sd::resultWord("systemerror"), 1);
    submit(r);
    EXPECT_EQ(alertsText(), alertOf(r.earlierPhotoFailedAlert));
    closeAlerts();

    fillIn(r, 1, 3);
    submit(r);
    expectFiled(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 1, 3)})) << "the form's photograph on the one let go; nothing else filed";
}

// An earlier version's record counted nothing as it went. Once the list shows it never arrived,
// or where it was kept as never sent, nothing of it went, and it is counted from its next save
// on, after a restart too. That save's answer is lost, and the customer's other phone files the
// same entries with a photograph before it arrives: its look-up never takes the other phone's
// record, which holds a photograph it never sent; each record holds its own photograph once.
TEST_F(SubmissionRoadTest, AnEarlierVersionsRecordNeverFiledIsCountedFromItsNextSave) {
    for (const FormRoad& r : roads())
        for (const bool keptReady : {false, true})
        for (const int others : {1, 0}) { // the other phone's photograph: another, or the same picture
        SCOPED_TRACE(std::string(r.name) + (keptReady ? ", kept as never sent" : "") + (others ? "" : ", the same picture"));
        restartWithoutScripts();
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::SaveNeverArrives);
        leaveAsEarlierVersion(r, false);
        if (keptReady) {
            const QString record = openSubmissionStore() + "/" + r.recordName + sd::AccountService::kDemoPhone + ".json";
            QJsonObject o = readJson(record);
            o["state"] = "ready";
            writeJson(record, o);
        }
        restartWithoutScripts();
        openForm(r);
        submit(r); // its photograph's file is gone: asked for before anything goes
        EXPECT_EQ(alertsText(), alertOf(isFault(r) ? "现场照片已损坏，请重新添加后提交" : "证件照片已损坏，请重新选择后提交"));
        closeAlerts();
        EXPECT_TRUE(held(r).isEmpty());

        submitSaveHeldOnItsWay(r, {0});
        onAnotherPhone([&] {
            openForm(r);
            fillIn(r, 0, others);
            submit(r);
            expectFiled(r);
        });
        advance(60);
        service->releaseAll();
        ASSERT_TRUE(awaitApplication());
        ASSERT_EQ(held(r).size(), 2) << "this phone's save arrived last";

        openForm(r);
        submit(r);
        expectFiled(r);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, others), intention(r, 0, 0)})) << "each record holds its own photograph once";
        }
}

// A report of three photographs, the second's answer lost though the service holds it: at the
// next 提交 each picture the list names is fetched, and the service gives them back in other
// bytes. The same picture is the report's own photograph, whatever bytes carry it: the third
// goes, once. Half a picture says nothing: nothing goes, the customer is told, and the next 提交
// goes on. A whole picture of something else is another filing's: the report's own first
// photograph, which the service no longer shows, goes, and the customer is told which did not.
TEST_F(SubmissionRoadTest, APhotographGivenBackInOtherBytesIsKnownByWhatItShows) {
    const FormRoad r = roads().last();
    const QString pictures = sd::AccountService::kRestPath + QString("newbusi/fault/attach/{id}");
    for (const answers::GivenBack& answer : answers::givenBack(jpeg(3), jpeg(0))) {
        SCOPED_TRACE(answer.name);
        startAfresh();
        faults->setGivesBack({});
        countDemoRecords(r);
        fileReportWithPhotos(r, {0, 1, 2}, [this] {
            faults->loseAnswer(sd::FaultService::Call::Upload, 1, 1, sd::failureReply(sd::Failure::EmptyBody));
        });
        ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1})}));
        faults->setGivesBack(answer.text);
        // Each picture the list names is asked for once, none after one that says nothing: a
        // third fetch is left unanswered, so that a walk asking for more stops there.
        faults->loseAnswer(sd::FaultService::Call::Picture, 1000, 2);
        service->clearRequests();
        submit(r);
        faults->loseAnswer(sd::FaultService::Call::Picture, 0);
        ASSERT_EQ(requestsOf("GET", pictures), answer.shows == answers::GivenBack::Nothing ? 1 : 2);
        switch (answer.shows) {
        case answers::GivenBack::Same:
            expectFiled(r);
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1, 2})}));
            break;
        case answers::GivenBack::Nothing:
            EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
            closeAlerts();
            EXPECT_EQ(requestsOf("POST", r.photo), 0) << "nothing sent on half a picture";
            faults->setGivesBack({});
            submit(r);
            expectFiled(r);
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1, 2})}));
            break;
        case answers::GivenBack::Another:
            EXPECT_EQ(alertsText(), alertOf("故障信息已提交。该报修已有非本机上传的现场照片，每条报修最多保留3张，"
                                            "表单中的第3张现场照片未上传"));
            closeAlerts();
            EXPECT_EQ(requestsOf("POST", r.photo), 1) << "the one it shows no longer: the first";
            break;
        }
        faults->setGivesBack({});
    }

    // The service shows its first photograph twice, as it went or re-saved, or once each way (the
    // second copy of one found by its bytes): it holds two of the three it may keep, and the
    // customer is told that the third did not go, as of photographs this phone sent.
    enum class Twice { AsItWent, Resaved, OnceEach };
    for (const Twice twice : {Twice::AsItWent, Twice::Resaved, Twice::OnceEach}) {
        SCOPED_TRACE(twice == Twice::AsItWent ? "the first shown twice"
                     : twice == Twice::Resaved ? "the first shown twice, re-saved"
                                               : "the first shown as it went, then re-saved");
        startAfresh();
        countDemoRecords(r);
        fileReportWithPhotos(r, {0, 1, 2}, [this] {
            faults->loseAnswer(sd::FaultService::Call::Upload, 1, 1, sd::failureReply(sd::Failure::EmptyBody));
        });
        faults->setGivesBack([twice](const QByteArray& p) {
            const bool resaved = twice == Twice::Resaved || (twice == Twice::OnceEach && p != jpeg(0));
            return (resaved ? answers::resaved(jpeg(0), 70) : jpeg(0)).toBase64();
        });
        service->clearRequests();
        submit(r);
        faults->setGivesBack({});
        EXPECT_EQ(alertsText(), alertOf("故障信息已提交。此前已上传的现场照片无法撤回，每条报修最多保留3张，"
                                        "表单中的第3张现场照片未上传"));
        closeAlerts();
        EXPECT_EQ(requestsOf("POST", r.photo), 1) << "the second, which it does not show";
    }
    // All three went, and the service shows the first three times: it holds as many as it keeps.
    startAfresh();
    countDemoRecords(r);
    fileReportWithPhotos(r, {0, 1, 2}, [this] {
        faults->loseAnswer(sd::FaultService::Call::Upload, 1, 2, sd::failureReply(sd::Failure::EmptyBody));
    });
    faults->setGivesBack([](const QByteArray&) { return jpeg(0).toBase64(); });
    service->clearRequests();
    submit(r);
    faults->setGivesBack({});
    EXPECT_EQ(alertsText(), alertOf("故障信息已提交。此前已上传的现场照片无法撤回，每条报修最多保留3张，"
                                    "表单中的第2、3张现场照片未上传"));
    closeAlerts();
    EXPECT_EQ(requestsOf("POST", r.photo), 0) << "it holds three";

    // A walk that came to nothing is no part of the next: what it saw first (another
    // photograph) counts for nothing once its second picture says nothing.
    startAfresh();
    countDemoRecords(r);
    fileReportWithPhotos(r, {0, 1, 2}, [this] {
        faults->loseAnswer(sd::FaultService::Call::Upload, 1, 1, sd::failureReply(sd::Failure::EmptyBody));
    });
    // The newest script answers first.
    service->script("GET", pictures, sd::failureReply(sd::Failure::ErrorPage), 1);
    service->script("GET", pictures, sd::Reply::text(jpeg(3).toBase64()), 1);
    submit(r);
    EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
    closeAlerts();
    submit(r);
    expectFiled(r);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, {0, 1, 2})}));
}

// A report of three photographs, two or all of which look alike (a second shot a pixel off, the
// same subject a little brighter, different night scenes, all near black, or the same night scene
// a little brighter), one upload's answer lost though the service holds it and those before it.
// At the next 提交 each picture the list names is fetched and given back as the service holds it,
// re-saved or with a comment: a picture with the bytes of one of its photographs is that one, and
// one in other bytes the nearest not yet found, so that each goes once, none in place of another,
// and the customer sees the list.
TEST_F(AlikePhotographsTest, AlikePhotographsOfAReportAreToldApart) {
    const FormRoad r = roads().last();
    const QList<std::pair<const char*, QList<int>>> alike = {
        {"a second shot a pixel off", {kShot, kOffAPixel, kOffTwo}},
        {"the same subject brighter", {kShot, kBrighter, kBrighterStill}},
        {"night scenes", {kNight, kOtherNight, kThirdNight}},
        {"a night scene brighter", {kNight, kNightBrighter, kNightBrighterStill}},
    };
    const QList<std::pair<const char*, QList<int>>> places = {
        {"the first and second alike", {0, 1, -1}},
        {"the second and third alike", {-1, 0, 1}},
        {"the first and third alike", {0, -1, 1}},
        {"all three alike", {0, 1, 2}},
    };
    const QList<std::pair<const char*, std::function<QByteArray(const QByteArray&)>>> given = {
        {"as held", [](const QByteArray& p) { return p.toBase64(); }},
        {"re-saved at 70", [](const QByteArray& p) { return answers::resaved(p, 70).toBase64(); }},
        {"a comment added", [](const QByteArray& p) { return answers::withComment(p).toBase64(); }},
    };
    for (const auto& [how, pictures] : alike)
        for (const auto& [where, at] : places)
            for (int lost = 1; lost <= 3; ++lost)
                for (const auto& [as, text] : given) {
                    SCOPED_TRACE(std::string(how) + ", " + where + ", upload " + std::to_string(lost) +
                                 "'s answer lost, given back " + as);
                    QList<int> photos;
                    for (const int i : at) photos << (i < 0 ? int(kOtherSubject) : pictures.at(i));
                    expectTheRestToGoOnce(r, photos, lost, text);
                }
}

// A report [A, B, C] whose B and C are two dim shots of one scene (at dusk or at night, grainy or
// smooth; the second a pixel off or a little brighter), one upload's answer lost though the
// service holds it and those before it, each picture given back as held or re-saved. A re-save
// moves a dim picture further than such twins stand apart, so a picture is only ever one of the
// photographs that went: each of the rest goes once, none is held twice, the customer sees the list.
TEST_F(DimTwinsTest, EachIsKnownAmongThoseThatWent) {
    const FormRoad r = roads().last();
    const QList<std::pair<const char*, Twin>> twins = {{"a second shot a pixel off", Twin::OffAPixel},
                                                       {"2 % brighter", Twin::Brighter2},
                                                       {"5 % brighter", Twin::Brighter5},
                                                       {"10 % brighter", Twin::Brighter10}};
    const QList<std::pair<const char*, std::function<QByteArray(const QByteArray&)>>> given = {
        {"as held", [](const QByteArray& p) { return p.toBase64(); }},
        {"re-saved at 50", [](const QByteArray& p) { return answers::resaved(p, 50).toBase64(); }},
        {"re-saved at 60", [](const QByteArray& p) { return answers::resaved(p, 60).toBase64(); }},
        {"re-saved at 70", [](const QByteArray& p) { return answers::resaved(p, 70).toBase64(); }},
        {"re-saved at 90", [](const QByteArray& p) { return answers::resaved(p, 90).toBase64(); }},
    };
    for (int dark = 0; dark < int(std::size(kDark)); ++dark)
        for (const bool grainy : {true, false})
            for (const auto& [how, twin] : twins)
                for (int lost = 1; lost <= 3; ++lost)
                    for (const auto& [as, text] : given) {
                        SCOPED_TRACE(std::string(how) + ", dark " + std::to_string(kDark[dark]) +
                                     (grainy ? ", grainy" : ", smooth") + ", upload " + std::to_string(lost) +
                                     "'s answer lost, given back " + as);
                        expectTheRestToGoOnce(
                            r, {kOtherSubject, dimShot(dark, grainy, Twin::First), dimShot(dark, grainy, twin)}, lost, text);
                    }
}

// A burst of three shots a pixel apart, all three gone (the last upload's answer lost), given back
// by a service that crops a column of pixels and saves them again: a picture may stand nearer
// the next shot than its own does. Paired as a whole, each is its own: nothing goes again, nothing
// is held twice, the customer sees the list.
TEST_F(SubmissionRoadTest, PicturesGivenBackAreToldApartAsAWhole) {
    const FormRoad r = roads().last();
    const QList<int> burst = {kShot, kOffAPixel, kOffTwo};
    for (const int quality : {70, 90}) {
        SCOPED_TRACE("cropped and re-saved at " + std::to_string(quality));
        expectTheRestToGoOnce(r, burst, 3, [quality](const QByteArray& p) { return answers::croppedAndResaved(p, quality).toBase64(); });
    }
    // The first given back as held, the second cropped, which stands nearer the first than its own:
    // the first, known by its bytes, is no picture's by what it shows; the second is its own.
    startAfresh();
    faults->setGivesBack({});
    countDemoRecords(r);
    const QList<int> photos = {kShot, kOffAPixel, kOtherSubject};
    fileReportWithPhotos(r, photos, [this] {
        faults->loseAnswer(sd::FaultService::Call::Upload, 1, 1, sd::failureReply(sd::Failure::EmptyBody));
    });
    faults->setGivesBack([](const QByteArray& p) { return (p == jpeg(kShot) ? p : answers::croppedAndResaved(p, 70)).toBase64(); });
    service->clearRequests();
    submit(r);
    faults->setGivesBack({});
    expectFiled(r);
    EXPECT_EQ(requestsOf("POST", r.photo), 1) << "the third, once";
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, photos)}));
}

// The same answers to the fetches of what an application holds: another filing's record found by
// the look-up (the other phone's, holding its own photograph), and a filed application resuming
// its photograph, whose answer was lost. Its own photograph in other bytes is one that went, never
// another filing's: the form's goes once in its place, a replacement that costs nothing; another
// filing's in any bytes is never taken; half a picture says nothing.
TEST_F(SubmissionRoadTest, AnApplicationsPhotographGivenBackInOtherBytesIsKnownByWhatItShows) {
    const FormRoad r = roads().first();
    enum class Fetch { AnothersRecord, Resuming };
    for (const Fetch fetch : {Fetch::AnothersRecord, Fetch::Resuming})
        for (const answers::GivenBack& answer : answers::givenBack(jpeg(3), jpeg(fetch == Fetch::Resuming ? 0 : 1))) {
            SCOPED_TRACE(std::string(answer.name) + (fetch == Fetch::Resuming ? ", resuming" : ", another filing's record"));
            startAfresh();
            busi->setGivesBack({});
            countDemoRecords(r);
            QList<Held> standing, expected;
            if (fetch == Fetch::AnothersRecord) {
                fileWhileTheOtherPhoneFilesWhole(r);
                standing = {intention(r, 0, 1), {intention(r, 0, 0).text, {}}};
                expected = {intention(r, 0, 1), intention(r, 0, 0)};
            } else {
                fileFirst(r, 0, 0, First::PhotoAnswerLost);
                standing = expected = {intention(r, 0, 0)};
            }
            ASSERT_EQ(held(r), standing);
            openForm(r);
            busi->setGivesBack(answer.text);
            service->clearRequests();
            submit(r);
            if (answer.shows == answers::GivenBack::Nothing) {
                EXPECT_EQ(alertsText(), alertOf(fetch == Fetch::Resuming ? r.photoFailedAlert : r.unknownAlert));
                closeAlerts();
                EXPECT_EQ(requestsOf("POST", r.photo), 0) << "nothing sent on half a picture";
                EXPECT_EQ(held(r), standing);
                busi->setGivesBack({});
                submit(r);
            }
            if (fetch == Fetch::Resuming && answer.shows == answers::GivenBack::Another) {
                EXPECT_EQ(alertsText(), alertOf(kHoldsAnothers));
                closeAlerts();
            } else {
                expectFiled(r);
            }
            // Its own given back in other bytes proves nothing held: it goes once more, in its place.
            const bool otherBytes = QByteArray::fromBase64(answer.text(jpeg(0))) != jpeg(0);
            const bool again = fetch == Fetch::Resuming && answer.shows == answers::GivenBack::Same && otherBytes;
            EXPECT_EQ(requestsOf("POST", r.photo), fetch == Fetch::AnothersRecord || again ? 1 : 0) << "none goes twice";
            EXPECT_EQ(requestsOf("PUT", r.save), 0) << "never filed again";
            EXPECT_EQ(held(r), expected);
            busi->setGivesBack({});
        }
}

// A record this version's last one wrote, which kept neither a list of all the photographs that
// went nor what they show: those not found missing are the ones that went. Its application holds
// its photograph: given back as it went, that is its own, and another on the form replaces it;
// given back re-saved, it shows one that went, which proves nothing held: the form's goes once in
// its place, and the service holds the one photograph.
TEST_F(SubmissionRoadTest, ARecordOfTheLastVersionKnowsThePhotographsItSent) {
    const FormRoad r = roads().first();
    for (const bool resaved : {false, true}) {
        SCOPED_TRACE(resaved ? "given back re-saved" : "another on the form");
        startAfresh();
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::PhotoAnswerLost);
        leaveAsTheLastVersion(r, [](QJsonObject&) {});
        restartWithoutScripts();
        openForm(r);
        if (resaved) busi->setGivesBack([](const QByteArray& p) { return answers::resaved(p, 70).toBase64(); });
        else fillIn(r, 0, 3);
        service->clearRequests();
        submit(r);
        busi->setGivesBack({});
        expectFiled(r);
        EXPECT_EQ(requestsOf("POST", r.photo), 1);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, resaved ? 0 : 3)}));
    }
}

// A report or application the last version left mid-way (an upload's answer lost), whose record
// keeps what each photograph that went shows in whole levels, or a kept look that reads but is not
// the photograph's: carried on with its alike photographs given back in other bytes. A photograph
// whose bytes are at hand is known by them, never by a kept look; one whose bytes are gone (the
// application's, replaced by a retake) by its kept look: none goes twice, and nothing false is said.
TEST_F(AlikePhotographsTest, AlikePhotographsOfARecordTheLastVersionLeftAreToldApart) {
    const QList<std::pair<const char*, std::function<QByteArray(const QByteArray&)>>> given = {
        {"re-saved at 70", [](const QByteArray& p) { return answers::resaved(p, 70).toBase64(); }},
        {"re-saved at 90", [](const QByteArray& p) { return answers::resaved(p, 90).toBase64(); }},
        {"as PNG", [](const QByteArray& p) { return answers::asPng(p).toBase64(); }},
        {"a comment added", [](const QByteArray& p) { return answers::withComment(p).toBase64(); }},
    };
    // What the record keeps for the photograph with these bytes.
    const QList<std::pair<const char*, std::function<QByteArray(const QByteArray&)>>> kept = {
        {"as the last version kept it", [](const QByteArray& p) { return answers::lastVersionsLook(p); }},
        {"another's, in whole levels", [](const QByteArray&) { return answers::lastVersionsLook(jpeg(kOtherSubject)); }},
        {"cut to half", [](const QByteArray& p) {
             return QByteArray::fromBase64(QXPhotoLook::of(p)->text()).left(48 * 48 * 3).toBase64();
         }},
        {"all black", [](const QByteArray&) { return QByteArray(48 * 48 * 3, '\0').toBase64(); }},
    };
    const auto keepLooks = [&](const FormRoad& r, const std::function<QByteArray(const QByteArray&)>& look,
                               const QList<int>& photos) {
        leaveAsTheLastVersion(r, [&](QJsonObject& o) {
            o["wentPhotos"] = o["sentPhotos"];
            QJsonObject looks;
            for (const int photo : photos)
                if (o["sentPhotos"].toArray().contains(QXOpenSubmission::Photo::of(jpeg(photo)).id))
                    looks.insert(QXOpenSubmission::Photo::of(jpeg(photo)).id, QString::fromLatin1(look(jpeg(photo))));
            o["photoLooks"] = looks;
        });
    };
    const FormRoad report = roads().last();
    const QList<std::pair<const char*, QList<int>>> alike = {
        {"day shots a pixel off", {kShot, kOffAPixel, kOffTwo}},
        {"a night shot brighter", {kNight, kNightBrighter, kNightBrighterStill}},
        {"dim twins", {kOtherSubject, dimShot(0, true, Twin::First), dimShot(0, true, Twin::Brighter5)}},
    };
    for (const auto& [how, photos] : alike)
        for (const auto& [keeps, look] : kept)
            for (int lost = 1; lost <= 2; ++lost)
                for (const auto& [as, text] : given) {
                    SCOPED_TRACE(std::string("a report, ") + how + ", its look " + keeps + ", upload " +
                                 std::to_string(lost) + "'s answer lost, given back " + as);
                    startAfresh();
                    faults->setGivesBack({});
                    countDemoRecords(report);
                    fileReportWithPhotos(report, photos, [this, lost] {
                        faults->loseAnswer(sd::FaultService::Call::Upload, 1, lost - 1,
                                           sd::failureReply(sd::Failure::EmptyBody));
                    });
                    keepLooks(report, look, photos);
                    restartWithoutScripts();
                    openForm(report);
                    showFaultPhotos(photos);
                    faults->setGivesBack(text);
                    service->clearRequests();
                    submit(report);
                    faults->setGivesBack({});
                    expectFiled(report);
                    EXPECT_EQ(requestsOf("POST", report.photo), 3 - lost) << "each of the rest once, none again";
                    EXPECT_EQ(held(report), (QList<Held>{intention(report, 0, photos)}));
                }
    // The application's photograph replaced by a retake alike: its bytes gone, the one the record
    // holds is known by the look kept as the last version kept it.
    const FormRoad application = roads().first();
    for (const auto& [first, retake] : {std::pair{int(kShot), int(kOffAPixel)}, std::pair{int(kShot), int(kBrighter)},
                                        std::pair{dimShot(0, true, Twin::First), dimShot(0, true, Twin::Brighter5)}})
        for (const auto& [as, text] : given) {
            SCOPED_TRACE("an application's retake " + std::to_string(retake) + ", given back " + as);
            startAfresh();
            countDemoRecords(application);
            fileFirst(application, 0, first, First::PhotoAnswerLost);
            keepLooks(application, kept.first().second, {first});
            restartWithoutScripts();
            openForm(application);
            fillIn(application, 0, retake);
            expectTheRetakeHeld(application, retake, text);
        }
}

// The look-up takes an application's own bare record on the service's short "none", which says
// nothing of it but that it holds no photograph yet; that holds for the photograph's upload right
// after, and for that 提交 alone. Once a photograph went, it stays its own whatever a later answer
// reads: a later misread "none" never makes it file again, nor keeps it from replacing its own
// photograph; and the next application the form files is known by its id.
TEST_F(SubmissionRoadTest, AMisreadNoneEndsWithItsSubmit) {
    const FormRoad r = roads().first();
    const QString image = sd::AccountService::kRestPath + QString("business/image/{id}");
    const sd::Reply empty = sd::failureReply(sd::Failure::EmptyBody);
    enum class Then { SameForm, OpenedAgain, NextApplication };
    for (const Then then : {Then::SameForm, Then::OpenedAgain, Then::NextApplication}) {
        SCOPED_TRACE(then == Then::SameForm ? "on the same form" : then == Then::OpenedAgain ? "the form opened again"
                                                                                           : "the next application");
        startAfresh();
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::SaveLostFiled);
        if (then == Then::NextApplication) {
            submit(r); // its own bare record taken on "none", its photograph answered
            expectFiled(r);
            fillIn(r, 1, 1);
            service->script("POST", r.photo, sd::resultWord("systemerror"), 1);
            submit(r);
            EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert)) << "filed, known by its id";
            closeAlerts();
            submit(r);
            expectFiled(r);
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0), intention(r, 1, 1)}));
            continue;
        }
        busi->loseAnswer(sd::ServiceApplicationService::Call::Picture, 1, empty);
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
        closeAlerts();
        ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, 0)})) << "its photograph arrived";
        if (then == Then::OpenedAgain) {
            restartWithoutScripts();
            openForm(r);
        }
        // Read as "none": its add goes, and the service refuses it, holding one.
        service->script("GET", image, sd::resultWord("systemerror"), 1);
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
        closeAlerts();
        if (then == Then::OpenedAgain) {
            // Opened again, another photograph in place of its own, which the service gives back
            // re-saved: still known as its own, by what it shows.
            restartWithoutScripts();
            openForm(r);
            fillIn(r, 0, 3);
            busi->setGivesBack([](const QByteArray& p) { return answers::resaved(p, 70).toBase64(); });
        }
        service->clearRequests();
        submit(r);
        busi->setGivesBack({});
        expectFiled(r);
        EXPECT_EQ(requestsOf("PUT", r.save), 0) << "never filed again";
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, then == Then::OpenedAgain ? 3 : 0)}));
    }
}

// An application whose photograph's answer was lost: the customer replaces that photograph with
// one that looks alike (the same card shot again), and the service gives back the one it holds.
// As it holds it (also where what it showed was lost from the record), or re-saved, it is the
// photograph that went, never the form's: the form's goes in its place.
TEST_F(SubmissionRoadTest, ARetakeThatLooksLikeTheApplicationsPhotographIsNeverTakenForIt) {
    const FormRoad r = roads().first();
    enum class Given { AsHeld, Resaved, AsHeldItsLookLost };
    // The photograph and its retake, and the quality the service saves them again at: a dim
    // photograph re-saved there stands as near its retake as to itself.
    const QList<std::tuple<const char*, int, int, int>> retakes = {
        {"a pixel off", kShot, kOffAPixel, 70},
        {"brighter", kShot, kBrighter, 70},
        {"at night, 2 % brighter", dimShot(0, true, Twin::First), dimShot(0, true, Twin::Brighter2), 60},
        {"at night, smooth, a pixel off", dimShot(0, false, Twin::First), dimShot(0, false, Twin::OffAPixel), 50},
        {"at dusk, smooth, 5 % brighter", dimShot(2, false, Twin::First), dimShot(2, false, Twin::Brighter5), 70},
    };
    for (const auto& [how, first, retake, quality] : retakes)
        for (const Given given : {Given::AsHeld, Given::Resaved, Given::AsHeldItsLookLost}) {
            const bool resaved = given == Given::Resaved;
            SCOPED_TRACE(std::string(how) + (resaved ? ", re-saved" : given == Given::AsHeld ? "" : ", its look lost"));
            startAfresh();
            countDemoRecords(r);
            fileFirst(r, 0, first, First::PhotoAnswerLost);
            ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, first)}));
            if (given == Given::AsHeldItsLookLost) leaveAsTheLastVersion(r, [](QJsonObject& o) {
                o["wentPhotos"] = o["sentPhotos"];
                o["photoLooks"] = QJsonObject{{o["sentPhotos"].toArray().first().toString(), "AAAA"}};
            });
            restartWithoutScripts();
            openForm(r);
            fillIn(r, 0, retake);
            std::function<QByteArray(const QByteArray&)> text;
            if (resaved) text = [q = quality](const QByteArray& p) { return answers::resaved(p, q).toBase64(); };
            expectTheRetakeHeld(r, retake, text);
        }
}

// The same retake, its upload never arriving (no answer, the service never stored it): the service
// still holds the first photograph, and gives it back re-saved or cropped, as near the retake as
// to itself. A likeness never proves the retake held: the retake goes again in place of what is
// held, once, and the service ends holding it.
TEST_F(SubmissionRoadTest, ARetakeWhoseUploadNeverArrivedGoesAgainHoweverAlikeThePictureGivenBack) {
    const FormRoad r = roads().first();
    const QList<std::tuple<const char*, int, int>> retakes = {
        {"at night, 5 % brighter", kNight, kNightBrighter},
        {"at night, 2 % brighter", dimShot(0, true, Twin::First), dimShot(0, true, Twin::Brighter2)},
        {"at night, smooth, a pixel off", dimShot(0, false, Twin::First), dimShot(0, false, Twin::OffAPixel)},
        {"at dusk, grainy, a pixel off", dimShot(1, true, Twin::First), dimShot(1, true, Twin::OffAPixel)},
        {"a card, blurred then sharp", kCardBlurred, kCard},
        {"a pixel off", kShot, kOffAPixel},
    };
    const QList<std::pair<const char*, std::function<QByteArray(const QByteArray&)>>> given = {
        {"re-saved at 50", [](const QByteArray& p) { return answers::resaved(p, 50).toBase64(); }},
        {"re-saved at 60", [](const QByteArray& p) { return answers::resaved(p, 60).toBase64(); }},
        {"cropped by a pixel, re-saved at 60", [](const QByteArray& p) { return answers::croppedAndResaved(p, 60).toBase64(); }},
    };
    for (const auto& [how, first, retake] : retakes)
        for (const auto& [as, text] : given) {
            SCOPED_TRACE(std::string(how) + ", given back " + as);
            startAfresh();
            busi->setGivesBack({});
            countDemoRecords(r);
            fileFirst(r, 0, first, First::PhotoAnswerLost);
            fillIn(r, 0, retake);
            service->script("POST", r.photo, sd::failureReply(sd::Failure::EmptyBody), 1); // never arrives
            submit(r);
            EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
            closeAlerts();
            ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, first)})) << "the first still held";
            expectTheRetakeHeld(r, retake, text);
        }
}

// Two phones of one account file the same entries. This phone's look-up takes the other's record
// on the service's short reply, and its photograph there is refused (the record holds the other
// phone's): it never went, so that record never becomes its own, neither when the same picture
// is on both phones nor one alike; this phone's own record gets its photograph.
TEST_F(SubmissionRoadTest, APhotographRefusedOnARecordTakenOnNoneNeverWent) {
    const FormRoad r = roads().first();
    const QString image = sd::AccountService::kRestPath + QString("business/image/{id}");
    for (const int others : {int(kShot), int(kBrighter)}) {
        SCOPED_TRACE(others == kShot ? "the same picture" : "a picture alike");
        startAfresh();
        countDemoRecords(r);
        fileWhileTheOtherPhoneFilesWhole(r, kShot, others);
        ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, others), {intention(r, 0, 0).text, {}}}));

        openForm(r);
        service->script("GET", image, sd::resultWord("systemerror"), 1); // read as "none"
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.unknownAlert)) << "its add refused there";
        closeAlerts();
        restartWithoutScripts();
        openForm(r);
        service->clearRequests();
        submit(r);
        expectFiled(r);
        EXPECT_EQ(requestsOf("PUT", r.save), 0) << "never filed again";
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, others), intention(r, 0, kShot)}));
    }
}

// The same, the add to the other phone's record refused with its answer lost (it may have gone
// there), then the phone's own record taken on a misread "none" as well and its add refused there.
// The next look-up asks the other phone's record first, which holds a picture alike: one that may
// have gone, which proves nothing held. The photograph goes once in its place: the customer's
// photograph is held, and the customer reads that the application was filed.
TEST_F(SubmissionRoadTest, APhotographRefusedOnTwoRecordsTakenOnNoneIsNeverTakenAsHeldByALikeness) {
    const FormRoad r = roads().first();
    const QString image = sd::AccountService::kRestPath + QString("business/image/{id}");
    const QList<std::pair<int, int>> alike = {
        {kShot, kBrighter}, {kShot, kOffAPixel}, {kNight, kNightBrighter}, {kCard, kCardBlurred}};
    for (const auto& [mine, others] : alike) {
        SCOPED_TRACE("this phone's " + std::to_string(mine) + ", the other's " + std::to_string(others));
        startAfresh();
        countDemoRecords(r);
        fileWhileTheOtherPhoneFilesWhole(r, mine, others);
        const Held bare{intention(r, 0, 0).text, {}};
        ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, others), bare}));

        openForm(r);
        service->script("GET", image, sd::resultWord("systemerror"), 1); // the other's read as "none"
        busi->loseAnswer(sd::ServiceApplicationService::Call::Picture, 1, sd::failureReply(sd::Failure::EmptyBody));
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert)) << "its add refused there, the answer lost";
        closeAlerts();
        service->script("GET", image, sd::resultWord("systemerror"), 1); // its own read as "none"
        service->script("POST", r.photo, sd::resultWord("systemerror"), 1);
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert)) << "refused on its own record";
        closeAlerts();
        ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, others), bare}));

        service->clearRequests();
        submitTappedTwice(r);
        expectFiled(r);
        EXPECT_EQ(requestsOf("POST", r.photo), 1) << "its photograph, once";
        EXPECT_EQ(requestsOf("PUT", r.save), 0) << "never filed again";
        const QList<Held> now = held(r);
        EXPECT_TRUE(std::any_of(now.cbegin(), now.cend(), [&](const Held& h) { return h.photos == QList<QByteArray>{jpeg(mine)}; }))
            << "the customer's photograph held";
    }
}

// The same, killed at each write of the home from that 提交 on, until the refusal is written: the
// home then holds the photograph as gone to the record taken on "none", or not yet, or not that
// record at all. Whatever the kill cut, that record never becomes its own: after the restart the
// phone's own record gets its photograph, and nothing is filed again.
TEST_F(SubmissionRoadTest, ARefusalOnARecordTakenOnNoneHoldsWhateverWriteAKillCuts) {
    const FormRoad r = roads().first();
    const QString image = sd::AccountService::kRestPath + QString("business/image/{id}");
    const QString record = openSubmissionStore() + "/" + r.recordName + sd::AccountService::kDemoPhone + ".json";
    // The other phone's application stands holding `others`; this phone's, holding nothing, came
    // after it; this phone's form is open, its next look-up to read the other's as "none".
    const auto arrange = [&](int others) {
        startAfresh();
        countDemoRecords(r);
        fileWhileTheOtherPhoneFilesWhole(r, kShot, others);
        openForm(r);
        service->script("GET", image, sd::resultWord("systemerror"), 1);
    };
    int writes = 0;
    {
        arrange(kShot);
        const pf::HomeFile::KilledScope counting(pf::HomeFile::Kill::BeforeRename, [&](const QString& path) {
            writes += path == record ? 1 : 0;
            return false;
        });
        submit(r);
        EXPECT_EQ(alertsText(), alertOf(r.unknownAlert)) << "its add refused there";
        closeAlerts();
    }
    ASSERT_GE(writes, 3) << "the record taken, its photograph going, the refusal";
    for (const int others : {int(kShot), int(kBrighter)})
        for (int spared = 0; spared < writes; ++spared) {
            SCOPED_TRACE(std::string(others == kShot ? "the same picture" : "a picture alike") + ", killed at write " +
                         std::to_string(spared + 1) + " of " + std::to_string(writes));
            arrange(others);
            {
                HomeAtKill home(pf::Paths::dataDirectory(), record, pf::HomeFile::Kill::BeforeRename, spared);
                submit(r);
                closeAlerts();
                killAndRestartApplication([&] { ASSERT_TRUE(home.restore()); });
            }
            forgetScripts();
            openForm(r);
            service->clearRequests();
            submit(r);
            expectFiled(r);
            EXPECT_EQ(requestsOf("PUT", r.save), 0) << "never filed again";
            EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, others), intention(r, 0, kShot)}));
        }
}

// An application's own bare record taken on the service's short "none" is its own once its
// photograph's add is answered. Killed right after, before what was filed is written down, it is
// found again by its id, never by its entries: the customer's other phone's bare application of
// the same entries, filed since, never gets its photograph, and nothing goes again.
TEST_F(SubmissionRoadTest, AnAnsweredUploadMakesARecordTakenOnNoneItsOwnWhateverAKillCuts) {
    const FormRoad r = roads().first();
    startAfresh();
    countDemoRecords(r);
    fileFirst(r, 0, 0, First::SaveLostFiled);
    onAnotherPhone([&] { fileFirst(r, 0, -1, First::Filed); });
    const Held bare{intention(r, 0, 0).text, {}};
    ASSERT_EQ(held(r), (QList<Held>{bare, bare}));
    openForm(r);
    {
        HomeAtKill home(pf::Paths::dataDirectory(), filedRecord(r), pf::HomeFile::Kill::BeforeRename);
        submit(r);
        expectFiled(r);
        killAndRestartApplication([&] { ASSERT_TRUE(home.restore()) << "killed as what was filed is written"; });
    }
    ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, 0), bare}));
    forgetScripts();
    openForm(r);
    service->clearRequests();
    submit(r);
    expectFiled(r);
    EXPECT_EQ(requestsOf("POST", r.photo), 0) << "held, never sent again";
    EXPECT_EQ(requestsOf("PUT", r.save), 0);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0), bare}));
}

// A record the look-up finds holding its photograph is its own, whatever it was taken on before:
// a retake refused there did not go, and the customer is told so; the next 提交 replaces it.
TEST_F(SubmissionRoadTest, ARetakeRefusedOnARecordFoundHoldingItsPhotographDidNotGo) {
    const FormRoad r = roads().first();
    startAfresh();
    countDemoRecords(r);
    fileFirst(r, 0, 0, First::SaveLostFiled);
    busi->loseAnswer(sd::ServiceApplicationService::Call::Picture, 1, sd::failureReply(sd::Failure::EmptyBody));
    submit(r); // its bare record taken on "none"; the add arrives, its answer lost
    EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert));
    closeAlerts();
    ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, 0)}));
    fillIn(r, 0, 1);
    service->script("POST", r.photo, sd::resultWord("systemerror"), 1);
    submit(r);
    EXPECT_EQ(alertsText(), alertOf(r.photoFailedAlert)) << "found holding its photograph: the refusal is known";
    closeAlerts();
    service->clearRequests();
    submit(r);
    expectFiled(r);
    EXPECT_EQ(requestsOf("POST", r.photo), 1);
    EXPECT_EQ(requestsOf("PUT", r.save), 0);
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 1)}));
}

// What a photograph that went shows decides no filing: a look in the record that cannot be read
// is dropped, the photograph known by its bytes, and the rest of the record carries on; so does a
// mark of a record taken on "none" that is neither true nor false, read as unproven. A list of
// what went that cannot be read decides which record is its own: that record is damage.
TEST_F(SubmissionRoadTest, AnUnreadableLookIsDroppedAndTheRecordCarriesOn) {
    const FormRoad r = roads().first();
    const QList<std::tuple<const char*, std::function<void(QJsonObject&)>, bool>> rows = {
        {"a look cut short", [](QJsonObject& o) { o["photoLooks"] = QJsonObject{{o["wentPhotos"].toArray().first().toString(), "AAAA"}}; }, true},
        {"a look of garbage", [](QJsonObject& o) { o["photoLooks"] = QJsonObject{{o["wentPhotos"].toArray().first().toString(), "#!not a look"}}; }, true},
        {"a look that is a number", [](QJsonObject& o) { o["photoLooks"] = QJsonObject{{o["wentPhotos"].toArray().first().toString(), 7}}; }, true},
        {"a look that is a list", [](QJsonObject& o) { o["photoLooks"] = QJsonObject{{o["wentPhotos"].toArray().first().toString(), QJsonArray{1, 2}}}; }, true},
        {"a look of 4 MiB", [](QJsonObject& o) { o["photoLooks"] = QJsonObject{{o["wentPhotos"].toArray().first().toString(), QString(4 << 20, 'A')}}; }, true},
        {"the looks a list", [](QJsonObject& o) { o["photoLooks"] = QJsonArray{1}; }, true},
        {"what went holds a number", [](QJsonObject& o) { o["wentPhotos"] = QJsonArray{7}; }, false},
        // Taken on "none" neither true nor false: unproven, as if true.
        {"taken on none a word", [](QJsonObject& o) { o["takenOnNone"] = "yes"; }, true},
        {"taken on none a number", [](QJsonObject& o) { o["takenOnNone"] = 0; }, true},
        {"taken on none null", [](QJsonObject& o) { o["takenOnNone"] = QJsonValue::Null; }, true},
    };
    for (const auto& [name, damage, kept] : rows) {
        SCOPED_TRACE(name);
        startAfresh();
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::PhotoAnswerLost);
        const QString record = openSubmissionStore() + "/" + r.recordName + sd::AccountService::kDemoPhone + ".json";
        QJsonObject o = readJson(record);
        ASSERT_TRUE(o.contains("photoLooks"));
        damage(o);
        writeJson(record, o);
        restartWithoutScripts();
        openForm(r);
        EXPECT_EQ(ui::text("lb_opensubmission"), kept ? QString("申请已提交，证件照片尚未上传：点击提交补传")
                                                      : QString::fromUtf8(r.lostNotice));
        if (!kept) continue;
        service->clearRequests();
        submit(r);
        expectFiled(r);
        EXPECT_EQ(requestsOf("POST", r.photo), 0) << "its photograph, held, known by its bytes";
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0)}));
    }
}

// A record this version's last one left after a misread "none": its photograph's upload refused
// there (the service held it already, from an upload whose answer was lost), it kept that
// photograph as not sent. Once it knew its record, any of its photographs may have gone to it:
// the one the service holds is its own, and nothing is sent nor said of another phone.
TEST_F(SubmissionRoadTest, ARecordTheLastVersionLeftAfterAMisreadNoneKnowsItsOwnPhotograph) {
    const FormRoad r = roads().first();
    for (const bool formMovedOn : {false, true}) {
        SCOPED_TRACE(formMovedOn ? "another photograph on the form" : "the form as it was");
        startAfresh();
        countDemoRecords(r);
        fileFirst(r, 0, 0, First::PhotoAnswerLost);
        leaveAsTheLastVersion(r, [](QJsonObject& o) {
            ASSERT_FALSE(o["id"].toString().isEmpty());
            o["sentPhotos"] = QJsonArray();
            o["heldPhotos"] = QJsonArray();
            o["state"] = "unknown";
        });
        restartWithoutScripts();
        openForm(r);
        if (formMovedOn) fillIn(r, 0, 3);
        service->clearRequests();
        submit(r);
        expectFiled(r);
        EXPECT_EQ(requestsOf("PUT", r.save), 0) << "never filed again";
        EXPECT_EQ(requestsOf("POST", r.photo), formMovedOn ? 1 : 0);
        EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, formMovedOn ? 3 : 0)}));
    }
}

// A record the last version left before it knew its record (its save's answer lost, no record
// taken yet) had sent none of its photographs: the customer's other phone's record of the same
// entries, holding the same picture, is never taken for its own.
TEST_F(SubmissionRoadTest, ARecordTheLastVersionLeftBeforeItKnewItsRecordSentNothing) {
    const FormRoad r = roads().first();
    startAfresh();
    countDemoRecords(r);
    fileWhileTheOtherPhoneFilesWhole(r, 0, 0);
    ASSERT_EQ(held(r), (QList<Held>{intention(r, 0, 0), {intention(r, 0, 0).text, {}}}));
    leaveAsTheLastVersion(r, [](QJsonObject& o) { ASSERT_TRUE(o["id"].toString().isEmpty()); });
    restartWithoutScripts();
    openForm(r);
    service->clearRequests();
    submit(r);
    expectFiled(r);
    EXPECT_EQ(requestsOf("PUT", r.save), 0) << "never filed again";
    EXPECT_EQ(held(r), (QList<Held>{intention(r, 0, 0), intention(r, 0, 0)})) << "its own record holds its photograph";
}
