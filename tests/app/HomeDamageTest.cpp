// Every file the application keeps in its home, damaged in each way in turn, then a start: the
// damage is kept aside as it lay (said once), what it held counts as unknown, the customer
// meets what a lost file means and nothing half-written stays.
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include "AccountService.h"
#include "AlertView.h"
#include "ContentService.h"
#include "HomeDamage.h"
#include "HomeFile.h"
#include "ImageView.h"
#include "LoadingViewController.h"
#include "Paths.h"
#include "QXDBHelper.h"
#include "QXSplashFile.h"
#include "QXUserDefault.h"
#include "TextField.h"
#include "UserDefaults.h"
#include "View.h"
#include "AppTestSupport.h"

using pf::HomeFile;

namespace {

const QString kGuide = "id_PageShowViewController";
const QString kLogin = "id_LoginViewController";
const QString kShell = "id_RootViewController";

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class HomeDamageTest : public LaunchTest {
protected:
    // The application ends (its pages and what it held in memory go), so that what is then
    // done to the home is what the next start finds.
    static void stop() {
        AppDelegate::resetApp();
        pf::UserDefaults::reset();
    }
    // The application started anew: everything is read from the home again.
    LoadingViewController* start(const QStringList& standIns = {kLogin, kShell}) {
        stop();
        HomeFile::forgetRunState();
        QXDBHelper::forgetRunState();
        return launch(standIns);
    }
    // A start through the start page to the page it opens.
    void startToTheEnd(const QStringList& standIns = {kLogin, kShell}) {
        LoadingViewController* page = start(standIns);
        ASSERT_TRUE(waitForContent(page));
        advance(3.5);
    }
    static QStringList keptAside(const QString& path) {
        const QFileInfo info(path);
        return info.dir().entryList({info.fileName() + ".damaged-*"},
                                    QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Files an interrupted write left anywhere in the home.
    QStringList halfWritten() const {
        QStringList found;
        QDirIterator it(home(), {"*.new"}, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) found << it.next();
        return found;
    }
    // The damage went aside once, as it lay (`laid`: its place), and no new file is left half-written.
    void expectKeptOnce(const QString& path, const QStringList& before, const QString& laid) {
        QStringList added = keptAside(path);
        for (const QString& old : before) added.removeAll(old);
        ASSERT_EQ(added.size(), 1) << added.join(", ").toStdString();
        EXPECT_EQ(HomeDamage::placeOf(QFileInfo(path).dir().filePath(added.first())), laid);
        EXPECT_TRUE(halfWritten().isEmpty()) << halfWritten().join(", ").toStdString();
    }
    // A signed-in customer's run ends and the file at path is damaged: what was kept aside
    // before and what the damage laid there (its place).
    std::pair<QStringList, QString> damageAfterASignedInRun(const QString& path, const HomeDamage& damage) {
        defaults().setBool(true, "firstLaunch");
        defaults().setString("KEY123", QXSession::SessionKeyKey);
        stop();
        const QStringList before = keptAside(path);
        damage.apply(path, bytesOf(path));
        return {before, HomeDamage::placeOf(path)};
    }

    // Signs in on the login page as the customer does.
    void signIn() {
        ASSERT_TRUE(ui::type("tf_useraccount", sd::AccountService::kDemoPhone));
        ASSERT_TRUE(ui::type("tf_userpwd", sd::AccountService::kDemoPassword));
        ASSERT_TRUE(ui::tap("btn_logon"));
        ASSERT_TRUE(waitUntil([this] { return asked.contains(kShell); }));
        ASSERT_TRUE(awaitApplication());
    }
};

QSizeF splashSize(LoadingViewController* start) {
    auto* splash = qobject_cast<pf::ImageView*>(pf::viewWithTag(start->view(), LoadingViewController::kSplashTag));
    return splash ? splash->image().deviceIndependentSize() : QSizeF();
}

const QSizeF kBuiltInSplash(320, 568);

} // namespace

// The user defaults hold everything the start decides by: damaged, they all count as unknown,
// so the start is a first one (the guide pages), and a new file stands in their place.
TEST_F(HomeDamageTest, DamagedUserDefaultsMakeTheStartAFirstOne) {
    const QString path = pf::Paths::dataDirectory() + "/userdefaults.dat";
    for (const HomeDamage& damage : HomeDamage::all()) {
        SCOPED_TRACE(damage.name);
        const auto [before, laid] = damageAfterASignedInRun(path, damage);
        startToTheEnd();
        EXPECT_EQ(asked, QStringList{kGuide});
        expectKeptOnce(path, before, laid);
        EXPECT_EQ(HomeFile::read(path).state, HomeFile::State::Read);
        EXPECT_TRUE(ui::alerts().isEmpty()) << ui::alerts().join("\n").toStdString();
    }
}

// A damaged database ends the stored session like a cut one: the customer signs in again and
// is in; the database is built anew and nothing says it cannot be saved.
TEST_F(HomeDamageTest, ADamagedDatabaseIsBuiltAnewAndTheCustomerSignsInAgain) {
    const QString path = QXDBHelper::getDatabasePath();
    startToTheEnd(); // the database in place
    for (const HomeDamage& damage : HomeDamage::all()) {
        SCOPED_TRACE(damage.name);
        const auto [before, laid] = damageAfterASignedInRun(path, damage);
        startToTheEnd({kShell});
        // SQLite reads a file with bytes after its last page as the whole database it is.
        if (QByteArray(damage.name) == "trailing bytes") {
            EXPECT_EQ(asked, QStringList{kShell});
            EXPECT_EQ(keptAside(path), before);
            continue;
        }
        EXPECT_EQ(asked, QStringList{kLogin});
        signIn();
        EXPECT_EQ(asked.last(), kShell);
        expectKeptOnce(path, before, laid);
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_FALSE(ui::alerts().join("\n").contains(QXDBHelper::kCannotSave)) << ui::alerts().join("\n").toStdString();
        pf::AlertView::dismissAll();
    }
}

// A damaged splash image: the start page shows the built-in one, the damage goes aside and the
// image is fetched again into its place.
TEST_F(HomeDamageTest, ADamagedSplashImageIsKeptAsideAndFetchedAgain) {
    auto* content = service->findChild<sd::ContentService*>();
    ASSERT_NE(content, nullptr);
    defaults().setBool(true, "firstLaunch");
    startToTheEnd();
    content->setVersion("guide", content->version("guide") + "1");
    startToTheEnd(); // fetches the image
    const QString name = defaults().stringForKey(QXSession::LoadingImageKey);
    const QString path = pf::Paths::cachesDirectory() + "/" + name;
    const QByteArray whole = bytesOf(path);
    ASSERT_FALSE(QImage::fromData(whole).isNull()) << name.toStdString();
    for (const HomeDamage& damage : HomeDamage::all()) {
        SCOPED_TRACE(damage.name);
        stop();
        const QStringList before = keptAside(path);
        damage.apply(path, whole);
        const QString laid = HomeDamage::placeOf(path);
        LoadingViewController* page = start();
        ASSERT_TRUE(waitForContent(page));
        advance(3.5);
        // An image with bytes after its end still shows whole.
        if (QByteArray(damage.name) == "trailing bytes") {
            EXPECT_NE(splashSize(page), kBuiltInSplash);
            EXPECT_EQ(keptAside(path), before);
            HomeDamage::lay(path, whole);
            continue;
        }
        EXPECT_EQ(splashSize(page), kBuiltInSplash);
        EXPECT_EQ(bytesOf(path), whole) << "the image is in its place again";
        expectKeptOnce(path, before, laid);
    }
}

// A folder where a splash image not yet held goes: kept aside, and the image written in its place.
TEST_F(HomeDamageTest, AFolderWhereANewSplashImageGoesIsKeptAsideAndTheImageWritten) {
    auto* content = service->findChild<sd::ContentService*>();
    ASSERT_NE(content, nullptr);
    defaults().setBool(true, "firstLaunch");
    startToTheEnd();
    const QString path = pf::Paths::cachesDirectory() + "/" + content->splashId();
    const HomeDamage& folder = HomeDamage::all()[5];
    ASSERT_STREQ(folder.name, "a folder in its place");
    folder.apply(path, {});
    const QString laid = HomeDamage::placeOf(path);
    content->setVersion("guide", content->version("guide") + "1");
    startToTheEnd(); // fetches the image
    EXPECT_EQ(defaults().stringForKey(QXSession::LoadingImageKey), content->splashId());
    EXPECT_EQ(bytesOf(path), content->splashImage());
    expectKeptOnce(path, {}, laid);
}

// The enterprise archive: damaged, the customer list counts as unknown (asked of the service
// again), never as an empty list.
TEST_F(HomeDamageTest, ADamagedEnterpriseArchiveReadsAsUnknown) {
    QXUserDefault& session = QXUserDefault::sharedQXUserDefault();
    session.resetForTesting();
    session.setPhone("13800000000");
    const QList<ConsModel> list{{"甲", "0100000001", "1", "路一号"}, {"乙", "0100000002", "1", "路二号"}};
    const QString path = session.consModelsPath();
    for (const HomeDamage& damage : HomeDamage::all()) {
        SCOPED_TRACE(damage.name);
        session.setConsModels(list);
        ASSERT_EQ(session.consModels(), list);
        const QStringList before = keptAside(path);
        damage.apply(path, bytesOf(path));
        const QString laid = HomeDamage::placeOf(path);
        HomeFile::forgetRunState(); // the next start
        EXPECT_EQ(session.consModels(), std::nullopt);
        expectKeptOnce(path, before, laid);
        EXPECT_FALSE(HomeFile::occupied(path));
    }
}

// The files of an open submission (its record and its photographs) as the home holds them:
// whatever is not a readable file of bytes goes aside; bytes go to their owner to judge.
TEST_F(HomeDamageTest, AnOpenSubmissionsFileThatIsNoReadableFileIsKeptAside) {
    const QString folder = pf::Paths::dataDirectory() + "/OpenSubmissions";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString files[] = {folder + "/openFaultReport_13800000000.json",
                             folder + "/openFaultReport_13800000000.photo0.jpg"};
    for (const QString& path : files) {
        for (const HomeDamage& damage : HomeDamage::all()) {
            SCOPED_TRACE(path.toStdString() + ": " + damage.name);
            const QByteArray whole(3000, 'w');
            ASSERT_TRUE(HomeFile::write(path, whole));
            const QStringList before = keptAside(path);
            damage.apply(path, whole);
            const QString laid = HomeDamage::placeOf(path);
            HomeFile::forgetRunState(); // the next start
            const HomeFile::Contents read = HomeFile::read(path);
            if (damage.leavesBytes) {
                EXPECT_EQ(read.state, HomeFile::State::Read);
                EXPECT_EQ(read.bytes, bytesOf(path));
                continue;
            }
            EXPECT_EQ(read.state, HomeFile::State::Damaged);
            expectKeptOnce(path, before, laid);
            EXPECT_FALSE(HomeFile::occupied(path));
        }
    }
}

// Killed in the middle of a whole-file write (its new file on the disk, the rename not done):
// the next start finds the old contents and nothing half-written, for every file written whole.
TEST_F(HomeDamageTest, AWriteKilledBeforeItsRenameLeavesTheOldContentsAfterAStart) {
    QXUserDefault& session = QXUserDefault::sharedQXUserDefault();
    session.resetForTesting();
    session.setPhone("13800000000");
    const QList<ConsModel> oldList{{"甲", "0100000001", "1", "路一号"}};
    const QString photo = pf::Paths::dataDirectory() + "/OpenSubmissions/openFaultReport_13800000000.photo0.jpg";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(photo).absolutePath()));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    {
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&buffer, "PNG"));
    }
    image.fill(Qt::red);
    QByteArray newPng;
    {
        QBuffer buffer(&newPng);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&buffer, "PNG"));
    }

    // The old contents of each.
    defaults().setString("old", "kept");
    session.setConsModels(oldList);
    ASSERT_TRUE(QXSplashFile::write("splash_old.png", png));
    ASSERT_TRUE(HomeFile::write(photo, "old photo"));
    {
        HomeFile::KilledScope killed;
        defaults().setString("new", "kept");
        session.setConsModels(QList<ConsModel>{{"乙", "0100000002", "1", "路二号"}});
        EXPECT_FALSE(QXSplashFile::write("splash_old.png", newPng));
        EXPECT_FALSE(HomeFile::write(photo, "new photo"));
    }
    ASSERT_EQ(halfWritten().size(), 4) << halfWritten().join(", ").toStdString();

    startToTheEnd();
    EXPECT_EQ(defaults().stringForKey("kept"), "old");
    EXPECT_EQ(session.consModels(), oldList);
    EXPECT_EQ(QXSplashFile::read("splash_old.png"), png);
    EXPECT_EQ(HomeFile::read(photo).bytes, "old photo");
    EXPECT_TRUE(halfWritten().isEmpty()) << halfWritten().join(", ").toStdString();
    EXPECT_TRUE(keptAside(photo).isEmpty()) << "what was left is no damage";
}

// Damage kept aside does not pile up: of each file only the newest few stay.
TEST_F(HomeDamageTest, OnlyTheNewestDamageOfEachFileStaysKeptAside) {
    const QString path = pf::Paths::dataDirectory() + "/userdefaults.dat";
    QStringList kept;
    for (int n = 0; n < HomeFile::KeptAsidePerFile + 2; ++n) {
        stop();
        const QStringList before = keptAside(path);
        HomeDamage::lay(path, QByteArray::number(n));
        startToTheEnd();
        for (const QString& name : keptAside(path))
            if (!before.contains(name)) kept << name;
    }
    startToTheEnd();
    EXPECT_EQ(keptAside(path), kept.mid(kept.size() - HomeFile::KeptAsidePerFile));
    const QString newest = QFileInfo(path).dir().filePath(kept.last());
    EXPECT_EQ(bytesOf(newest), QByteArray::number(HomeFile::KeptAsidePerFile + 1));
}
