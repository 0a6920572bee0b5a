#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include "Image.h"
#include "Paths.h"
#include "QxTest.h"

// Every picture the program loads by name is among the resources (or the wallet's
// bundle): read from the sources, so a page that names a new picture must bring it.
namespace {

// Names built from a pattern, with the values the code fills in.
struct Pattern {
    const char* pattern;
    QList<int> values;
};
const Pattern kPatterns[] = {
    {"h%d.png", {1, 2, 3, 4, 5}},
    {"zp_%d.png", {1, 2, 3}},
    {"dang%1.png", {1, 2, 3}},
    {"icon_tabbar_%1.png", {0, 1, 2, 3, 4}},
    {"icon_tabbar_selected_%1.png", {0, 1, 2, 3, 4}},
};
// Files the program writes, not pictures it loads.
const char* const kWritten[] = {"photo-%04lld.png"};
const char* const kSkins[] = {"blue", "green"};

QString expand(const QString& pattern, int value) {
    QString name = pattern;
    return name.replace(QRegularExpression(QStringLiteral("%(\\d|d)")), QString::number(value));
}

// Picture names in the text: quoted names ending in .png or .jpg (folders, wildcards,
// addresses and bare suffixes are no names), and the quoted argument of Image::named.
QSet<QString> namesIn(const QString& text) {
    static const QRegularExpression suffixed(QStringLiteral("\"([^\"\\n/*<>]+\\.(?:png|jpg))\""));
    static const QRegularExpression named(QStringLiteral("Image::named\\(\\s*(?:QStringLiteral|QLatin1String)?\\(?\\s*\"([^\"]+)\""));
    QSet<QString> names;
    for (const auto* re : {&suffixed, &named})
        for (auto it = re->globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!name.startsWith(QLatin1Char('.')) && !name.startsWith(QLatin1Char('@'))) names.insert(name);
        }
    return names;
}

QMap<QString, QString> namesInSources() { // name -> first file naming it
    QMap<QString, QString> names;
    QDirIterator it(QxTest::sourceDir() + "/src", {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const QString& name : namesIn(QString::fromUtf8(file.readAll())))
            if (!names.contains(name)) names.insert(name, it.filePath().mid(QxTest::sourceDir().size() + 1));
    }
    return names;
}

bool loads(const QString& name) {
    return !pf::Image::named(name).isNull() || !pf::Paths::pathForResource("PayBundle.bundle/" + name).isEmpty();
}

// A name with a skin's prefix put in front is found for every skin.
bool loadsSkinned(const QString& name) {
    for (const char* skin : kSkins)
        if (!loads(QLatin1String(skin) + name)) return false;
    return true;
}

// The names to look for: patterns expanded, written files left out.
QStringList picturesOf(const QString& name, QString* unknownPattern) {
    for (const char* written : kWritten)
        if (name == QLatin1String(written)) return {};
    if (!name.contains(QLatin1Char('%'))) return {name};
    for (const Pattern& p : kPatterns)
        if (name == QLatin1String(p.pattern)) {
            QStringList out;
            for (int v : p.values) out << expand(name, v);
            return out;
        }
    *unknownPattern = name;
    return {};
}

} // namespace

class ImageNamesTest : public QxTest {};

TEST_F(ImageNamesTest, ReadsNamesAsTheCodeWritesThem) {
    const QSet<QString> names = namesIn(QStringLiteral(
        R"(setImage(pf::Image::named(QStringLiteral("jiantou")));  makeImage(dial, r, QString::asprintf("zp_%d.png", k));
           // "y2.png" or "<dir>/z/x/y.png", "*.png", ".png", "@2x.png", "http://tiles/{z}/{x}.png"
           Image::named(QLatin1String("info_bg.jpg"));)"));
    EXPECT_EQ(names, QSet<QString>({"jiantou", "zp_%d.png", "y2.png", "info_bg.jpg"}));
}

TEST_F(ImageNamesTest, EveryPictureTheCodeNamesIsAmongTheResources) {
    const QMap<QString, QString> names = namesInSources();
    ASSERT_GT(names.size(), 100) << "the sources were not found under " << QxTest::sourceDir().toStdString();
    QStringList missing;
    for (auto it = names.begin(); it != names.end(); ++it) {
        QString unknown;
        for (const QString& picture : picturesOf(it.key(), &unknown))
            if (!loads(picture) && !loadsSkinned(picture)) missing << picture + " (" + it.value() + ")";
        if (!unknown.isEmpty()) missing << "the values of " + unknown + " (" + it.value() + ")";
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral("\n")).toStdString();
}

TEST_F(ImageNamesTest, PicturesNamedBySuffixOrStemLoadAlike) {
    // A picture drawn as artwork loads by its stem, with .png or with .jpg.
    for (const char* name : {"zhizhen.png", "zhizhen", "info_bg.jpg", "添加图片.png"})
        EXPECT_FALSE(pf::Image::named(QString::fromUtf8(name)).isNull()) << name;
    EXPECT_TRUE(pf::Image::named(QStringLiteral("no_such_picture.png")).isNull());
}
