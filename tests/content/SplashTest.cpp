/*
 * Tests of the splash image that content launches download into the caches directory. Names from
 * the service are reduced by QXSplashFile::safeName, and a name that would land on the database is
 * never fetched. Failed or unusable downloads keep the old image and its version. An image that is
 * missing or cannot be decoded resets the recorded version to "0", so the next launch fetches it
 * again. SplashTest::settle brings every test to a known state: image "splash_20240601.png" at
 * version "2".
 */
#include <QDir>
#include <QFile>
#include "ContentTestSupport.h"
#include "Paths.h"
#include "QXContetnManageDAO.h"
#include "QXSplashFile.h"
#include "UserDefaults.h"

namespace {
const QString& kSplash = sd::ContentService::kSplashPath;

QString cached(const QString& name) { return QDir(pf::Paths::cachesDirectory()).filePath(name); }
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty bytes, so a missing file compares equal to an
    // empty QByteArray.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT_TRUE inside a void helper only returns from the helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QString storedName() { return pf::UserDefaults::standard().stringForKey("cshowloadingimage"); }
} // namespace

class SplashTest : public ContentServiceTest {
protected:
    // Two launches: the first fills the tables, the second downloads content again and so
    // holds the splash image with its version recorded.
    void settle() {
        ASSERT_EQ(launch(), "success:<none>");
        // Raising another item's version on the double makes the second launch download content
        // again.
        content->setVersion("guide", "7");
        ASSERT_EQ(launch(), "success:splash_20240601.png");
        ASSERT_EQ(splashVersion(), "2");
    }
    QString splashVersion() {
        const QStringList v = sql("SELECT QX_PROP_VERSION FROM QxPropConfig WHERE QX_PROP_ID='loadingimage'");
        // "<no row>" keeps a missing config row apart from an empty version.
        return v.value(0, "<no row>");
    }
};

TEST(SplashFile, NamesFromTheServiceAreReducedToAPlainFileName) {
    const struct {
        const char* given;
        QString safe;
    } cases[] = {
        {"splash_1.png", "splash_1.png"},
        {"../../Documents/evil.png", "evil.png"},
        {"/etc/passwd", "passwd"},
        {"..\\..\\win.png", "win.png"},
        {"..", QString()},
        {"a/..", QString()},
        {"pics/", QString()},
        {"", QString()},
        {"bad\nname.png", QString()},
        {"QXVLPhone2.1.sqlite3", QString()},
        {"../QXVLPhone2.1.sqlite3-journal", QString()},
        {"QXVLPhone2.0.sqlite3", QString()},
        // What an interrupted write leaves goes at the next start; damage kept aside, as more is kept.
        {"splash.png.new", QString()},
        {"splash.png.damaged-20240601-101010", QString()},
        {"splash.news.png", "splash.news.png"},
    };
    // Path parts with either slash are dropped. Names that come to nothing, contain a newline, or
    // name a database, journal, ".new" or ".damaged-" file come back null.
    for (const auto& c : cases) EXPECT_EQ(QXSplashFile::safeName(c.given), c.safe) << c.given;
}

TEST_F(SplashTest, AHostileImageNameStaysInsideTheCachesDirectory) {
    settle();
    content->setSplash("3", "../../Documents/evil.png");
    // Every splash path answers with the double's real image bytes, so the hostile name gets a
    // valid PNG.
    service->script("GET", kSplash + "*", sd::Reply::bytes(content->splashImage(), "image/png"));
    service->clearRequests();
    EXPECT_EQ(launch(), "success:evil.png");
    // The name travels percent-encoded inside a single path segment, and only its last part is
    // stored.
    EXPECT_TRUE(service->requests().last().rawPath.endsWith("/splash/..%2F..%2FDocuments%2Fevil.png"));
    EXPECT_TRUE(QFile::exists(cached("evil.png")));
    EXPECT_FALSE(QFile::exists(QDir(pf::Paths::documentsDirectory()).filePath("evil.png")));
    EXPECT_FALSE(QFile::exists(QDir(pf::Paths::home()).filePath("evil.png")));
    EXPECT_FALSE(QFile::exists(cached("splash_20240601.png"))); // the previous image made way
    EXPECT_EQ(storedName(), "evil.png");
    EXPECT_EQ(splashVersion(), "3");

    // A name that would land on the database is not fetched at all.
    const QByteArray database = fileBytes(cached("QXVLPhone2.1.sqlite3"));
    content->setSplash("4", "QXVLPhone2.1.sqlite3");
    service->clearRequests();
    EXPECT_EQ(launch(), "success:<none>");
    EXPECT_EQ(service->requestsTo(kSplash).size(), 0);
    EXPECT_EQ(fileBytes(cached("QXVLPhone2.1.sqlite3")), database);
}

TEST_F(SplashTest, AFailedSplashDownloadKeepsTheImageInUse) {
    settle();
    const QByteArray held = fileBytes(cached("splash_20240601.png"));
    content->setSplash("3", "splash_b.png");
    const struct {
        const char* what;
        sd::Reply reply;
        QString answer;
    } cases[] = {
        {"transport failure", sd::Reply::closeConnection(), "failed:0"},
        {"empty reply", sd::Reply::empty(), "failed:404"},
        {"not an image", sd::Reply::bytes("<html>not found</html>", "text/html"), "success:<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Scripts are cleared every round so only this case's reply applies to the splash path.
        service->clearScripts();
        service->script("GET", kSplash + "*", c.reply);
        EXPECT_EQ(launch(), c.answer);
        EXPECT_EQ(fileBytes(cached("splash_20240601.png")), held);
        EXPECT_FALSE(QFile::exists(cached("splash_b.png")));
        EXPECT_EQ(storedName(), "splash_20240601.png");
        EXPECT_EQ(splashVersion(), "2");
    }
    // With no script, the double's normal reply lets the download succeed, and the old file gives
    // way.
    service->clearScripts();
    EXPECT_EQ(launch(), "success:splash_b.png");
    EXPECT_FALSE(QFile::exists(cached("splash_20240601.png")));
    EXPECT_EQ(splashVersion(), "3");
}

TEST_F(SplashTest, AMissingOrUndecodableImageResetsItsVersion) {
    settle();
    QXContetnManageDAO page;
    const QImage shown = page.currentLoadingImage();
    EXPECT_EQ(shown.size(), QSize(90, 160));
    EXPECT_EQ(splashVersion(), "2");

    // A truncated PNG header fails to decode. The version drops to "0" at once, not just at the
    // next launch.
    writeFile(cached("splash_20240601.png"), "\x89PNG truncated");
    EXPECT_TRUE(page.currentLoadingImage().isNull());
    EXPECT_EQ(splashVersion(), "0");

    // The version is put back by hand so the missing-file path is tested on its own.
    sql("UPDATE QxPropConfig SET QX_PROP_VERSION='2' WHERE QX_PROP_ID='loadingimage'");
    QFile::remove(cached("splash_20240601.png"));
    EXPECT_TRUE(page.queryCurrentLoadingImage().isNull());
    EXPECT_TRUE(page.currentLoadingImage().isNull());
    EXPECT_EQ(splashVersion(), "0");

    // The next check fetches it again.
    service->clearRequests();
    // Version "0" makes the launch fetch the image again, and the restored file decodes.
    EXPECT_EQ(launch(), "success:splash_20240601.png");
    EXPECT_EQ(splashVersion(), "2");
    EXPECT_FALSE(page.currentLoadingImage().isNull());
}

TEST_F(SplashTest, AGivenNameCountsOnlyWhenLongerThanTenCharacters) {
    settle();
    writeFile(cached("short.png"), "short");
    writeFile(cached("a_longer_name.png"), "longer");
    QXContetnManageDAO page;
    // "a_longer_name.png" has 17 characters and is used. "short.png" has 9 and falls back to the
    // stored image, as does the absent "missing_name.png".
    EXPECT_EQ(page.queryCurrentLoadingImage("a_longer_name.png"), "longer");
    EXPECT_EQ(page.queryCurrentLoadingImage("short.png"), content->splashImage());
    EXPECT_EQ(page.queryCurrentLoadingImage("missing_name.png"), content->splashImage());
    // With the stored name set to "1", the no-argument query finds no image.
    pf::UserDefaults::standard().setString("1", "cshowloadingimage");
    EXPECT_TRUE(page.queryCurrentLoadingImage().isNull());
}
