// User defaults, the strings table and the runtime folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include "QxTest.h"
#include "QtPrinters.h"
#include "HomeFile.h"
#include "Paths.h"
#include "RuntimeDirectory.h"
#include "Strings.h"
#include "UserDefaults.h"

using StorageTest = QxTest;

// Every value is checked only after a reset, so the test sees only what reached the file,
// including that a removed key stays removed and that absent keys read as empty or false.
TEST_F(StorageTest, UserDefaultsKeepTypedValuesAcrossARestart) {
    auto& d = pf::UserDefaults::standard();
    // Setters take the value first and the key second.
    d.setString("blue", "newhydchoseskins");
    d.setBool(true, "firstLaunch");
    // 1234567890123 is outside the 32-bit range, so this checks that integers are kept at 64 bits.
    d.setInteger(1234567890123, "count");
    d.setDouble(0.4, "seconds");
    // The bytes include a zero, so the data must survive as raw bytes, not as a C string.
    d.setObject(QByteArray("\x00\x01", 2), "token");
    d.setString("gone", "currentloginAccount");
    d.removeObjectForKey("currentloginAccount");

    pf::UserDefaults::reset(); // as after a restart: read back from the file
    auto& r = pf::UserDefaults::standard();
    EXPECT_EQ(r.stringForKey("newhydchoseskins"), "blue");
    EXPECT_TRUE(r.boolForKey("firstLaunch"));
    EXPECT_EQ(r.integerForKey("count"), 1234567890123);
    EXPECT_DOUBLE_EQ(r.doubleForKey("seconds"), 0.4);
    EXPECT_EQ(r.dataForKey("token"), QByteArray("\x00\x01", 2));
    EXPECT_FALSE(r.hasKey("currentloginAccount"));
    EXPECT_EQ(r.stringForKey("absent"), "");
    EXPECT_FALSE(r.boolForKey("absent"));
}

namespace {
// Lists the copies kept beside a file, named after it with a .damaged- suffix and sorted by name;
// the test reads the last one as the copy made in the current round.
QStringList keptAside(const QString& path) {
    const QFileInfo file(path);
    return file.dir().entryList({file.fileName() + ".damaged-*"}, QDir::Files, QDir::Name);
}
} // namespace

// A file that cannot be read back goes aside (never lost), and the new file says that its
// values were lost, so that a value that may have stood is not taken as absent.
TEST_F(StorageTest, UnreadableUserDefaultsAreKeptAsideAndTheLossIsRemembered) {
    // The path is read before the reset so that each round can write junk straight into the file
    // the next load reads.
    const QString path = pf::UserDefaults::standard().filePath();
    pf::UserDefaults::reset();
    int kept = 0;
    // An empty file, plain text and two more byte strings, all of which the loader must reject.
    for (const QByteArray& junk : {QByteArray(), QByteArray("not a defaults file"), QByteArray("QXDF\xff\xff\xff\xff"),
                                   QByteArray("QXDF truncated by a crash")}) {
        SCOPED_TRACE(junk.toStdString());
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(junk);
        }
        pf::UserDefaults::reset();
        auto& d = pf::UserDefaults::standard();
        EXPECT_FALSE(d.damagedAt().isEmpty());
        // None of the junk yields entries; the marker key alone is what later starts read back as
        // the loss.
        EXPECT_EQ(d.dictionaryRepresentation().keys(), QStringList{pf::UserDefaults::kDamagedKey});
        const QStringList aside = keptAside(path);
        // Each round adds one copy until the per-file limit is reached, and after that the count
        // stays at the limit; with a limit of 2 the four rounds would give 1, 2, 2, 2.
        kept = std::min(kept + 1, pf::HomeFile::KeptAsidePerFile); // older damage goes as more is kept
        ASSERT_EQ(aside.size(), kept);
        QFile copy(QFileInfo(path).dir().filePath(aside.last()));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        // The copy holds the junk byte for byte, so nothing unreadable is thrown away.
        EXPECT_EQ(copy.readAll(), junk);
        // The loss is written down: a later start still knows it.
        d.setBool(true, "firstLaunch");
        pf::UserDefaults::reset();
        EXPECT_FALSE(pf::UserDefaults::standard().damagedAt().isEmpty());
        EXPECT_TRUE(pf::UserDefaults::standard().boolForKey("firstLaunch"));
        EXPECT_EQ(keptAside(path).size(), kept) << "a readable file is not kept aside";
    }
}

// No file at all is a first start; a file cut short is a loss, and so is one kept aside
// whose loss could not be written down (the disk was full when it was found).
TEST_F(StorageTest, OnlyNoFileAtAllIsAFirstStart) {
    // A fresh start with no file at all carries no damage mark.
    auto& d = pf::UserDefaults::standard();
    EXPECT_TRUE(d.damagedAt().isEmpty());
    ASSERT_TRUE(d.setObject(QStringLiteral("13800138000"), "currentloginAccount"));
    const QString path = d.filePath();
    pf::UserDefaults::reset();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Cutting three bytes off a file that was written whole leaves one that cannot be read
        // back.
        ASSERT_TRUE(f.resize(f.size() - 3));
    }
    {
        // With writes refused, the cut file is moved aside but its marked replacement cannot be
        // saved, so only the copy records the loss.
        pf::HomeFile::FullDiskScope full;
        EXPECT_FALSE(pf::UserDefaults::standard().damagedAt().isEmpty()) << "cut short";
        EXPECT_FALSE(pf::UserDefaults::standard().hasKey("currentloginAccount"));
    }
    ASSERT_FALSE(QFileInfo::exists(path)) << "kept aside, and the loss could not be written";
    // This load finds no file, only a kept-aside copy, and must still report damage rather than a
    // first start.
    pf::UserDefaults::reset();
    EXPECT_FALSE(pf::UserDefaults::standard().damagedAt().isEmpty()) << "the file kept aside still tells";
}

// An entry that cannot be what its owner keeps there is damage like an unreadable file.
TEST_F(StorageTest, AnEntryOfTheWrongTypeIsDamage) {
    auto& d = pf::UserDefaults::standard();
    // A string is stored where a map will later be expected; storing it is not yet damage.
    ASSERT_TRUE(d.setObject(QStringLiteral("not a map"), "openThings"));
    ASSERT_TRUE(d.setObject(QStringLiteral("13800138000"), "currentloginAccount"));
    EXPECT_EQ(d.objectForKey("currentloginAccount", QMetaType::QString).toString(), "13800138000");
    EXPECT_FALSE(d.objectForKey("absent", QMetaType::QVariantMap).isValid());
    EXPECT_TRUE(d.damagedAt().isEmpty()) << "the right type, or nothing, is no damage";
    // Read as a map, the entry has the wrong type, so the read gives an invalid value and marks
    // the defaults as damaged.
    EXPECT_FALSE(d.objectForKey("openThings", QMetaType::QVariantMap).isValid());
    EXPECT_FALSE(d.damagedAt().isEmpty());
    // After the reset the bad entry is gone from the file while the marker persists.
    pf::UserDefaults::reset();
    auto& r = pf::UserDefaults::standard();
    EXPECT_FALSE(r.damagedAt().isEmpty()) << "the loss is written down";
    EXPECT_FALSE(r.hasKey("openThings"));
    EXPECT_EQ(r.stringForKey("currentloginAccount"), "13800138000") << "the other entries stand";
}

// A write that does not reach the file says so.
TEST_F(StorageTest, AFailedWriteOfTheUserDefaultsIsReported) {
    auto& d = pf::UserDefaults::standard();
    ASSERT_TRUE(d.setObject(QStringLiteral("13800138000"), "currentloginAccount"));
    const QString path = d.filePath();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path)); // nothing can be written in its place
    // The setter and the remove both return false once the write is refused.
    EXPECT_FALSE(d.setObject(QStringLiteral("13900139000"), "currentloginAccount"));
    EXPECT_FALSE(d.removeObjectForKey("currentloginAccount"));
    EXPECT_TRUE(d.removeObjectForKey("absent")); // no change, nothing to write
    EXPECT_EQ(d.stringForKey("currentloginAccount"), "13800138000") << "what failed changed nothing in memory";
    // With the directory gone, the next change writes the file anew and succeeds.
    ASSERT_TRUE(QDir().rmdir(path));
    EXPECT_TRUE(d.setObject(true, "firstLaunch"));
}

// On a full disk (refused at the flush, or lost there without a word) a change says it
// failed, and neither the file nor the values in memory change.
TEST_F(StorageTest, AChangeOnAFullDiskChangesNothing) {
    // Both full-disk modes: one where the flush reports the failure and one where the data is lost
    // without an error, which the store must still notice.
    for (const auto fullDisk : {pf::HomeFile::FullDisk::Refused, pf::HomeFile::FullDisk::Dropped}) {
        SCOPED_TRACE(int(fullDisk));
        auto& d = pf::UserDefaults::standard();
        ASSERT_TRUE(d.setObject(QStringLiteral("13800138000"), "currentloginAccount"));
        {
            // Inside the scope every change reports failure, a new key is not added and the old
            // value stays.
            pf::HomeFile::FullDiskScope full(fullDisk);
            EXPECT_FALSE(d.setObject(QStringLiteral("13900139000"), "currentloginAccount"));
            EXPECT_FALSE(d.setObject(true, "firstLaunch"));
            EXPECT_FALSE(d.removeObjectForKey("currentloginAccount"));
            EXPECT_EQ(d.stringForKey("currentloginAccount"), "13800138000");
            EXPECT_FALSE(d.hasKey("firstLaunch"));
        }
        pf::UserDefaults::reset();
        auto& r = pf::UserDefaults::standard();
        EXPECT_EQ(r.stringForKey("currentloginAccount"), "13800138000");
        EXPECT_TRUE(r.damagedAt().isEmpty()) << "the file was never emptied";
    }
}

TEST_F(StorageTest, AValueThatCannotBeStoredLeavesTheFileAsItWas) {
    auto& d = pf::UserDefaults::standard();
    d.setObject(QStringLiteral("13800138000"), "currentloginAccount");
    QObject notStorable;
    // A pointer to a QObject cannot be stored; the setter's result is not checked, only that the
    // earlier entry survives the reload.
    d.setObject(QVariant::fromValue<QObject*>(&notStorable), "object");
    pf::UserDefaults::reset();
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("currentloginAccount"), "13800138000");
    // No copy was kept aside, so the file was still readable and was not replaced by one the
    // loader rejects.
    EXPECT_TRUE(keptAside(pf::UserDefaults::standard().filePath()).isEmpty());
}

namespace {
// Points the resource folder at a temporary one holding a built-in table, for one test.
class StringsTest : public QxTest {
protected:
    // Serves as the resource directory for one test, and it goes away with its files when the
    // fixture does.
    QTemporaryDir resources;
    // The previous resource directory, put back in TearDown so that later tests see their usual
    // table.
    QString savedResources;
    void SetUp() override {
        QxTest::SetUp();
        savedResources = pf::Paths::resourceDirectory();
        pf::Paths::setResourceDirectory(resources.path());
        // The built-in table mixes block and line comments with an escaped quote, a newline and a
        // backslash, so the parsing of each is exercised.
        write("Localizable.strings",
              "/* built in */\n"
              "\"http://host/appv2/services/rest/\" = \"http://built.in/rest/\";\n"
              "// a comment line\n"
              "\"quote\" = \"say \\\"hi\\\"\\nnext \\\\ end\";\n"
              "\"kept\" = \"from the built-in table\";\n");
        // Reloading makes the lookups use the table just written.
        pf::Strings::reloadBuiltIn();
    }
    void TearDown() override {
        pf::Paths::setResourceDirectory(savedResources);
        pf::Strings::reloadBuiltIn();
        QxTest::TearDown();
    }
    QString write(const QString& name, const QByteArray& text) {
        const QString path = resources.path() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }
};
}

TEST_F(StringsTest, LooksUpBuiltInOverrideOrTheLiteralItself) {
    // Keys are matched exactly as written, and a URL serves as a key like any other string.
    EXPECT_EQ(pf::QXLocalizedString("http://host/appv2/services/rest/"), "http://built.in/rest/");
    // The stored escapes become a real quote, a newline and a single backslash.
    EXPECT_EQ(pf::QXLocalizedString("quote"), "say \"hi\"\nnext \\ end");
    EXPECT_EQ(pf::QXLocalizedString("信息提示"), "信息提示"); // absent: the literal
    // An override file replaces only the keys it names; every other key still comes from the
    // built-in table.
    const QString over = write("over.strings", "\"http://host/appv2/services/rest/\" = \"http://127.0.0.1:8080/rest/\";\n");
    ASSERT_TRUE(pf::Strings::loadOverrideFile(over));
    EXPECT_EQ(pf::QXLocalizedString("http://host/appv2/services/rest/"), "http://127.0.0.1:8080/rest/");
    EXPECT_EQ(pf::QXLocalizedString("kept"), "from the built-in table");
    // Clearing the overrides goes back to the built-in value, not to the literal.
    pf::Strings::clearOverrides();
    EXPECT_EQ(pf::QXLocalizedString("http://host/appv2/services/rest/"), "http://built.in/rest/");
}

TEST_F(StringsTest, DeploymentValueIsNullWhereTheTableHasNoEntry) {
    EXPECT_EQ(pf::Strings::valueOrEmpty("kept"), "from the built-in table");
    // Unlike the lookup, which falls back to the key itself, valueOrEmpty gives a null string for
    // a missing key, so callers can tell absence from an empty value.
    EXPECT_TRUE(pf::Strings::valueOrEmpty("absent.key").isNull());
    // An override set in code counts as an entry too.
    pf::Strings::setOverride("absent.key", "given");
    EXPECT_EQ(pf::Strings::valueOrEmpty("absent.key"), "given");
    pf::Strings::clearOverrides();
}

TEST_F(StringsTest, BadOverrideFileIsRefusedAndChangesNothing) {
    ASSERT_TRUE(pf::Strings::loadOverrideFile(write("good.strings", "\"kept\" = \"override\";")));
    // An unclosed quote makes the whole file fail, and a missing file fails the same way; the good
    // override loaded earlier stays.
    EXPECT_FALSE(pf::Strings::loadOverrideFile(write("bad.strings", "\"kept\" = \"broken;\n")));
    EXPECT_FALSE(pf::Strings::loadOverrideFile(resources.path() + "/missing.strings"));
    EXPECT_EQ(pf::QXLocalizedString("kept"), "override");
}

TEST_F(StringsTest, MalformedOverrideFileNamesItsLineAndAppliesNothingOfIt) {
    ASSERT_TRUE(pf::Strings::loadOverrideFile(write("good.strings", "\"kept\" = \"override\";")));
    // Each bad file starts with a valid entry, so the checks show that a file is applied whole or
    // not at all; line is where the error must point, and says is a word its message must contain.
    const struct { QByteArray text; int line; const char* says; } bad[] = {
        {"\"a\" = \"1\";\n\"kept\" = \"x\";\n/* never closed\n", 3, "comment"},
        {"\"a\" = \"1\";\n\"kept\" \"x\";\n", 2, "'='"},
        {"\"a\" = \"1\";\nkept = \"x\";\n", 2, "key"},
        {"\"a\" = \"1\";\n\n\"kept\" = x;\n", 3, "value"},
        {"\"a\" = \"1\";\n\"kept\" = \"open;\n// the end\n", 2, "quote"},
    };
    for (const auto& c : bad) {
        const QString path = write("bad.strings", c.text);
        QString error;
        EXPECT_FALSE(pf::Strings::loadOverrideFile(path, &error)) << c.text.constData();
        EXPECT_TRUE(error.startsWith(QString("%1:%2: ").arg(path).arg(c.line))) << error.toStdString();
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
    }
    EXPECT_EQ(pf::QXLocalizedString("kept"), "override");
    // The valid first entry of each bad file was not applied either.
    EXPECT_EQ(pf::QXLocalizedString("a"), "a");
}

TEST_F(StringsTest, EscapesOfControlCharactersAreRead) {
    bool ok = false;
    // The \r, \t and \n escapes become the control characters themselves.
    const auto table = pf::Strings::parse("\"k\" = \"a\\rb\\tc\\nd\";", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(table.value("k"), "a\rb\tc\nd");
}

TEST_F(StringsTest, FormatWritesWhatParseReads) {
    // Keys holding a quote and a backslash, and values holding a newline and non-ASCII text, check
    // that format escapes whatever parse unescapes.
    const QHash<QString, QString> table{{"a\"b", "line\nnext"}, {"back\\slash", "中文"}};
    bool ok = false;
    EXPECT_EQ(pf::Strings::parse(pf::Strings::format(table), &ok), table);
    EXPECT_TRUE(ok);
}

// Qt's private runtime folder, named only when the environment names none, and always one
// that only the user may enter; Qt then takes it without a warning.
TEST_F(StorageTest, AMissingRuntimeFolderIsOneOnlyTheUserMayEnter) {
    QTemporaryDir temp;
    const QByteArray savedTmp = qgetenv("TMPDIR"), savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Static so the lambda without captures can reach it, because only a lambda without captures
    // converts to a QtMessageHandler.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
        // Debug and info output is ignored, and any warning or worse fails the check below.
        if (type != QtDebugMsg && type != QtInfoMsg) warnings << m;
    });
    // Put back however the test ends: the tests after it run in this process.
    const auto putBack = qScopeGuard([&] {
        qInstallMessageHandler(previous);
        savedTmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", savedTmp);
        savedRuntime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", savedRuntime);
    });
    // Points TMPDIR at the temporary folder, where the runtime folder is expected under a name
    // built from the effective user id.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    // The expected name, for example qxphone-runtime-1000 for user 1000.
    const QString own = temp.path() + "/qxphone-runtime-" + QString::number(geteuid());
    const QString open = temp.path() + "/open";
    ASSERT_TRUE(QDir().mkpath(open));
    // Mode 0777 makes this a folder anyone may enter, the target of the link case.
    ASSERT_EQ(chmod(QFile::encodeName(open).constData(), 0777), 0);
    const struct {
        const char* what;
        std::function<void()> before;
        bool own; // the user's folder of the known name, or a fresh one
    } cases[] = {
        {"none yet", [] {}, true},
        {"the user's, too open", [&] { ASSERT_EQ(mkdir(QFile::encodeName(own).constData(), 0755), 0); }, true},
        {"the name taken by a file", [&] { QFile f(own); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }, false},
        {"the name a link to an open folder", [&] { ASSERT_TRUE(QFile::link(open, own)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the last case left at the name, first a file or link and then a folder.
        QFile::remove(own);
        QDir(own).removeRecursively();
        c.before();
        // With XDG_RUNTIME_DIR unset, provide() must choose a folder itself and set the variable.
        qunsetenv("XDG_RUNTIME_DIR");
        pf::RuntimeDirectory::provide();
        const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
        // The user's own folder, even one that is too open, is taken at the known name; a file or
        // a link at that name makes provide() use another folder.
        EXPECT_EQ(dir == own, c.own) << dir.toStdString();
        struct stat st {};
        // lstat, not stat, so that a symbolic link is seen as a link and fails the directory
        // check.
        ASSERT_EQ(lstat(QFile::encodeName(dir).constData(), &st), 0) << dir.toStdString();
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, geteuid());
        // Only the permission bits are compared, and they must be exactly owner read, write and
        // enter, even in the case that began at 0755.
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        // Qt reports the same folder and logs no warning about it.
        EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), dir);
        EXPECT_EQ(warnings, QStringList());
    }
    // One named by the environment is left as it is.
    qputenv("XDG_RUNTIME_DIR", "/run/user/elsewhere");
    // A variable that is already set is left as it is, whatever it names.
    pf::RuntimeDirectory::provide();
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), "/run/user/elsewhere");
}
