// User defaults and the strings table.
#include <QFile>
#include <QTemporaryDir>
#include "QxTest.h"
#include "QtPrinters.h"
#include "Paths.h"
#include "Strings.h"
#include "UserDefaults.h"

using StorageTest = QxTest;

TEST_F(StorageTest, UserDefaultsKeepTypedValuesAcrossARestart) {
    auto& d = pf::UserDefaults::standard();
    d.setString("blue", "newhydchoseskins");
    d.setBool(true, "firstLaunch");
    d.setInteger(1234567890123, "count");
    d.setDouble(0.4, "seconds");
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

TEST_F(StorageTest, CorruptUserDefaultsFileStartsEmptyAndIsRewritten) {
    const QString path = pf::UserDefaults::standard().filePath();
    pf::UserDefaults::reset();
    for (const QByteArray& junk : {QByteArray("not a defaults file"), QByteArray("QXDF\xff\xff\xff\xff"), QByteArray()}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
        f.close();
        pf::UserDefaults::reset();
        EXPECT_TRUE(pf::UserDefaults::standard().dictionaryRepresentation().isEmpty());
    }
    pf::UserDefaults::standard().setString("1", "cshowloadingimage");
    pf::UserDefaults::reset();
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("cshowloadingimage"), "1");
}

namespace {
// Points the resource folder at a temporary one holding a built-in table, for one test.
class StringsTest : public QxTest {
protected:
    QTemporaryDir resources;
    QString savedResources;
    void SetUp() override {
        QxTest::SetUp();
        savedResources = pf::Paths::resourceDirectory();
        pf::Paths::setResourceDirectory(resources.path());
        write("Localizable.strings",
              "/* built in */\n"
              "\"http://host/appv2/services/rest/\" = \"http://built.in/rest/\";\n"
              "// a comment line\n"
              "\"quote\" = \"say \\\"hi\\\"\\nnext \\\\ end\";\n"
              "\"kept\" = \"from the built-in table\";\n");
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
    EXPECT_EQ(pf::QXLocalizedString("http://host/appv2/services/rest/"), "http://built.in/rest/");
    EXPECT_EQ(pf::QXLocalizedString("quote"), "say \"hi\"\nnext \\ end");
    EXPECT_EQ(pf::QXLocalizedString("信息提示"), "信息提示"); // absent: the literal
    const QString over = write("over.strings", "\"http://host/appv2/services/rest/\" = \"http://127.0.0.1:8080/rest/\";\n");
    ASSERT_TRUE(pf::Strings::loadOverrideFile(over));
    EXPECT_EQ(pf::QXLocalizedString("http://host/appv2/services/rest/"), "http://127.0.0.1:8080/rest/");
    EXPECT_EQ(pf::QXLocalizedString("kept"), "from the built-in table");
    pf::Strings::clearOverrides();
    EXPECT_EQ(pf::QXLocalizedString("http://host/appv2/services/rest/"), "http://built.in/rest/");
}

TEST_F(StringsTest, BadOverrideFileIsRefusedAndChangesNothing) {
    ASSERT_TRUE(pf::Strings::loadOverrideFile(write("good.strings", "\"kept\" = \"override\";")));
    EXPECT_FALSE(pf::Strings::loadOverrideFile(write("bad.strings", "\"kept\" = \"broken;\n")));
    EXPECT_FALSE(pf::Strings::loadOverrideFile(resources.path() + "/missing.strings"));
    EXPECT_EQ(pf::QXLocalizedString("kept"), "override");
}

TEST_F(StringsTest, FormatWritesWhatParseReads) {
    const QHash<QString, QString> table{{"a\"b", "line\nnext"}, {"back\\slash", "中文"}};
    bool ok = false;
    EXPECT_EQ(pf::Strings::parse(pf::Strings::format(table), &ok), table);
    EXPECT_TRUE(ok);
}
