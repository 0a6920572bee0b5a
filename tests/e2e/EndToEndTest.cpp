/*
 * Starts the qxphone executable as a child process, each time with a script written into the
 * temporary folder. It then checks the exit code, the standard error and the JSON view dumps and
 * screenshots the script asked for. findNode and topPageClass search a dump's view tree. inWindow
 * adds each node's frame to its ancestors' to place it in window points, so that inkIn and pixel
 * reads can check it against a screenshot. Some runs change the environment: OpenSSL's module
 * folder, the offscreen platform, or a shell script standing in for the card reader.
 */
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <functional>
#include "ProgramTest.h"

// Readable failure messages for JSON values.
[[maybe_unused]] static void PrintTo(const QJsonValue& v, std::ostream* os) {
    *os << QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}
// Both overloads go through the QJsonValue one, which wraps the value in a one-element array
// because QJsonDocument holds only an object or an array; this lets scalars print too.
[[maybe_unused]] static void PrintTo(const QJsonObject& o, std::ostream* os) { PrintTo(QJsonValue(o), os); }
[[maybe_unused]] static void PrintTo(const QJsonArray& a, std::ostream* os) { PrintTo(QJsonValue(a), os); }

// The real qxphone program, driven by scripts, against the standalone service double.
namespace {

struct RunResult {
    // -1 stands for a run that did not end normally, so a crash can never pass a check for 0, 1 or
    // 2.
    int exitCode = -1;
    QString errors;
};

class EndToEndTest : public ProgramTest {
protected:
    // Runs qxphone with a script (in the temporary folder, which is also its working
    // directory) on the given home.
    RunResult runApp(const QString& script, QStringList options = {},
                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        // The script file is rewritten on each call, so the previous run's script never carries
        // over.
        QFile f(path("run.script"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script.toUtf8());
        f.close();
        // Empty options give the default run. Home and strings are taken from the temporary
        // folder, and the script is named relatively, which works because the working directory is
        // that folder.
        if (options.isEmpty())
            options = {"--home", path("home"), "--strings", path("strings.txt"), "--script", "run.script"};
        QProcess app;
        app.setProcessEnvironment(environment);
        app.setWorkingDirectory(dir.path());
        app.start(QXPHONE_EXE, options);
        // Two minutes bounds a run; a timeout is recorded as a failure and a result is still
        // returned.
        EXPECT_TRUE(app.waitForFinished(120000)) << "qxphone did not end";
        return {app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1,
                QString::fromUtf8(app.readAllStandardError())};
    }

    // A missing or unparsable file gives an empty object, so later checks fail on missing keys
    // instead of crashing.
    QJsonObject readDump(const QString& name) const {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return QJsonDocument::fromJson(f.readAll()).object();
    }
};

// Depth first: the first node for which `match` holds.
QJsonObject findNode(const QJsonObject& node, const std::function<bool(const QJsonObject&)>& match) {
    if (match(node)) return node;
    for (const auto c : node["children"].toArray())
        if (QJsonObject hit = findNode(c.toObject(), match); !hit.isEmpty()) return hit;
    return {};
}

// The pages are the root's children, and the last one is taken as the page on top; with no pages
// the class is empty.
QString topPageClass(const QJsonObject& dump) {
    const QJsonArray pages = dump["root"].toObject()["children"].toArray();
    return pages.isEmpty() ? QString() : pages.last().toObject()["class"].toString();
}

} // namespace

TEST_F(EndToEndTest, FreshInstallationShowsTheStartPageThenTheGuidePages) {
    // The first dump and shot come before any wait, so they show the first page; after 3.6 seconds
    // the guide page is expected on top.
    const RunResult run = runApp("dump start.json\n"
                                 "shot start.png\n"
                                 "wait 3.6\n"
                                 "dump guide.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    const QJsonObject start = readDump("start.json");
    EXPECT_EQ(start["root"].toObject()["class"], "pf::Window");
    EXPECT_EQ(topPageClass(start).toStdString(), "LoadingViewController");
    // Comparing a QJsonValue with 10 matches a JSON number equal to 10; nodes without a tag never
    // match.
    const QJsonObject splash = findNode(start["root"].toObject(), [](const QJsonObject& n) { return n["tag"] == 10; });
    EXPECT_EQ(splash["visible"], true);
    EXPECT_FALSE(findNode(start["root"].toObject(), [](const QJsonObject& n) {
                     return n["name"] == "lb_beianhao";
                 }).isEmpty());
    // The screenshot's size equals the 320 by 568 frame that the guide's page view fills below.
    EXPECT_EQ(QImage(path("start.png")).size(), QSize(320, 568));

    const QJsonObject guide = readDump("guide.json");
    EXPECT_EQ(topPageClass(guide).toStdString(), "PageShowViewController");
    const QJsonObject pages =
        findNode(guide["root"].toObject(), [](const QJsonObject& n) { return n["tag"] == 8531; });
    EXPECT_EQ(pages["frame"], (QJsonArray{0, 0, 320, 568}));
    EXPECT_EQ(pages["children"].toArray().size(), 5);
    EXPECT_EQ(guide["alerts"], QJsonArray{}); // the content check against the double went through
}

TEST_F(EndToEndTest, ABadScriptLineStopsTheProgramWithItsLine) {
    const RunResult run = runApp("wait 0\n"
                                 "tap no_such_view\n"
                                 "shot never.png\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("run.script:2: no view 'no_such_view'")) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(path("never.png")));
}

TEST_F(EndToEndTest, UnreadableStartUpFilesAreRefused) {
    const RunResult strings = runApp("quit\n", {"--home", path("home"), "--strings", path("missing.txt"),
                                                "--script", "run.script"});
    // Exit code 2 marks a start-up file that cannot be read, separate from 1 for a bad script
    // line.
    EXPECT_EQ(strings.exitCode, 2);
    EXPECT_TRUE(strings.errors.contains("cannot read the strings table")) << strings.errors.toStdString();
    const RunResult script = runApp("", {"--home", path("home"), "--script", path("missing.script")});
    EXPECT_EQ(script.exitCode, 2);
    EXPECT_TRUE(script.errors.contains("cannot read the script")) << script.errors.toStdString();
}

TEST_F(EndToEndTest, FirstLaunchLeadsThroughTheGuideAndLoginToTheShellAndTheNextLaunchRestoresIt) {
    // 8531 is the tag of the guide's page view that the first test found with five children.
    const RunResult first = runApp("wait 3.6\n"
                                   "scroll 8531 1400 0\n"
                                   "wait 0.5\n"
                                   "dump login.json\n"
                                   "type tf_useraccount 13800138000\n"
                                   "type tf_userpwd demo1234\n"
                                   "tap btn_logon\n"
                                   "wait 0.5\n"
                                   "dump shell.json\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    EXPECT_EQ(topPageClass(readDump("login.json")).toStdString(), "LoginViewController");
    const QJsonObject shell = readDump("shell.json");
    EXPECT_EQ(topPageClass(shell).toStdString(), "RootViewController");
    EXPECT_EQ(shell["alerts"], QJsonArray{}) << "the demo account signs in without an alert";

    // Same home: the stored session skips the guide and the login page.
    const RunResult second = runApp("wait 3.6\n"
                                    "dump again.json\n");
    ASSERT_EQ(second.exitCode, 0) << second.errors.toStdString();
    EXPECT_EQ(topPageClass(readDump("again.json")).toStdString(), "RootViewController");
}

// Without OpenSSL's legacy provider the program says so once, at start, and still runs.
TEST_F(EndToEndTest, AMissingLegacyCipherProviderIsSaidOnceAtStart) {
    // A run with the unchanged environment is the baseline: it must not mention the legacy
    // provider.
    const RunResult normal = runApp("quit\n");
    EXPECT_EQ(normal.exitCode, 0);
    EXPECT_FALSE(normal.errors.contains("legacy provider")) << normal.errors.toStdString();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // OPENSSL_MODULES sends OpenSSL's module search to a path inside the temporary folder, where
    // the test expects the legacy provider not to be found.
    env.insert("OPENSSL_MODULES", path("no-modules"));
    const RunResult missing = runApp("wait 0\nquit\n", {}, env);
    EXPECT_EQ(missing.exitCode, 0) << missing.errors.toStdString();
    // A count of exactly one checks that the message is given once at start and not on each later
    // use.
    EXPECT_EQ(missing.errors.count("OpenSSL's legacy provider (RC4, DES) cannot be loaded"), 1)
        << missing.errors.toStdString();
}

// A run with a window loads the cipher provider once its first frame is on screen and
// still says so when it cannot; asked to end at its first frame, the run ends cleanly.
TEST_F(EndToEndTest, AWindowedRunChecksTheCipherProviderAfterItsFirstFrame) {
    // No --script is passed, so the program keeps its window open until it is killed below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window draw frames without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("OPENSSL_MODULES", path("no-modules"));
    const QStringList options{"--home", path("home"), "--strings", path("strings.txt")};
    QProcess window;
    window.setProcessEnvironment(env);
    // With standard error as the read channel, waitForReadyRead wakes on error output, which is
    // where the message is written.
    window.setReadChannel(QProcess::StandardError);
    window.start(QXPHONE_EXE, options);
    QByteArray errors;
    const QByteArray message = "OpenSSL's legacy provider (RC4, DES) cannot be loaded";
    while (!errors.contains(message) && window.waitForReadyRead(60000)) errors += window.readAllStandardError();
    // Nothing else ends a windowed run, so the process is killed once reading stops.
    window.kill();
    window.waitForFinished(QxTest::kHangLimitMs);
    EXPECT_EQ(errors.count(message), 1) << errors.toStdString();

    env.insert("QXPHONE_QUIT_AT_FIRST_FRAME", "1");
    // runApp still writes an empty run.script, but these options name no script, so this is a
    // windowed run that must end itself at its first frame with exit code 0.
    const RunResult firstFrame = runApp({}, options, env);
    EXPECT_EQ(firstFrame.exitCode, 0) << firstFrame.errors.toStdString();
}

namespace {
// These are the first-launch steps up to the signed-in shell; each test appends its own lines
// after them.
const char* const kSignIn = "wait 3.6\n"
                            "scroll 8531 1400 0\n"
                            "wait 0.5\n"
                            "type tf_useraccount 13800138000\n"
                            "type tf_userpwd demo1234\n"
                            "tap btn_logon\n"
                            "wait 0.5\n";

// A frame is [x, y, width, height], taken relative to the parent node, as collect treats it.
QRectF frameOf(const QJsonObject& node) {
    const QJsonArray f = node["frame"].toArray();
    return QRectF(f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toDouble());
}

// The nodes matching `match`, each with its frame in window points (no scrolled view on the way).
void collect(const QJsonObject& node, QPointF origin, bool isRoot,
             const std::function<bool(const QJsonObject&)>& match, QList<QPair<QJsonObject, QRectF>>& out) {
    // The root's own frame is skipped, so its children are placed from (0,0). For example, a
    // parent placed at (10,20) with a child frame of (5,5,30,10) places the child at (15,25).
    const QRectF f = isRoot ? QRectF() : frameOf(node).translated(origin);
    if (!isRoot && match(node)) out.append({node, f});
    for (const auto c : node["children"].toArray()) collect(c.toObject(), f.topLeft(), false, match, out);
}
QList<QPair<QJsonObject, QRectF>> inWindow(const QJsonObject& dump, const std::function<bool(const QJsonObject&)>& match) {
    QList<QPair<QJsonObject, QRectF>> out;
    collect(dump["root"].toObject(), QPointF(), true, match, out);
    return out;
}

// Pixels of the picture in the rect that are not (near) white: drawn text or shapes.
int inkIn(const QImage& shot, const QRectF& rect) {
    int ink = 0;
    // toAlignedRect widens the rect to whole pixels, and intersecting it with the image keeps
    // every read inside the picture; a rect wholly outside counts zero.
    const QRect r = rect.toAlignedRect().intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 200) ++ink;
    return ink;
}
} // namespace

// The leaf row is 13 points wide; the saving index's leaves lie side by side beyond it.
TEST_F(EndToEndTest, TheHistoryPageShowsEveryLeafOfTheSavingIndex) {
    const RunResult run = runApp(QString::fromLatin1(kSignIn) + "tap 3098\nwait 0.5\ndump history.json\nshot history.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const auto rows = inWindow(readDump("history.json"), [](const QJsonObject& n) { return n["name"] == "starInfoView"; });
    ASSERT_EQ(rows.size(), 1);
    const QJsonArray leaves = rows.first().first["children"].toArray();
    ASSERT_GE(leaves.size(), 2) << "the demo's months earn more than one leaf";
    // Converting to RGB32 gives pixelColor one known format to read, whatever format the file was
    // saved in.
    const QImage shot = QImage(path("history.png")).convertToFormat(QImage::Format_RGB32);
    for (int k = 0; k < leaves.size(); ++k) {
        const QRectF leaf = frameOf(leaves[k].toObject()).translated(rows.first().second.topLeft());
        // Leaf k starts 14·k points from the row's left edge; leaf 2, for example, starts at 28,
        // past the row's 13 points.
        EXPECT_EQ(leaf.x(), rows.first().second.x() + 14 * k);
        // The leaf's green (#27B816) at its middle.
        const QColor c = shot.pixelColor(leaf.center().toPoint());
        EXPECT_TRUE(c.green() > 150 && c.red() < 100 && c.blue() < 100) << "leaf " << k << " shows " << c.name().toStdString();
    }
}

// The scale labels of the enterprise home page's gauges stand partly outside the gauges.
TEST_F(EndToEndTest, TheEnterpriseGaugesShowTheirScaleLabelsWhole) {
    const RunResult run = runApp(QString::fromLatin1(kSignIn) +
                                 "tap leftBarButton\nwait 0.5\ntap pushToEnterprise\nwait 3\ndump home.json\nshot home.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonObject dump = readDump("home.json");
    const auto gauges = inWindow(dump, [](const QJsonObject& n) { return n["class"] == "UIMeterView"; });
    ASSERT_EQ(gauges.size(), 2);
    const QImage shot(path("home.png"));
    int outside = 0;
    for (const auto& [gauge, area] : gauges) {
        for (const auto c : gauge["children"].toArray()) {
            const QJsonObject label = c.toObject();
            // Only children whose text is one of the scale values are checked; any other child of
            // the gauge is skipped.
            if (!QStringList{"0", "10", "50", "100", "150"}.contains(label["text"].toString())) continue;
            const QRectF r = frameOf(label).translated(area.topLeft());
            // Whatever of the label lies beyond the gauge shows its text too.
            const QRectF beyond = r.left() < area.left() ? QRectF(r.left(), r.top(), area.left() - r.left(), r.height())
                                                         : QRectF();
            if (beyond.width() < 2 || !QRectF(shot.rect()).contains(beyond)) continue; // the lower gauge is scrolled away
            ++outside;
            // Any pixel darker than near-white in that strip shows the label was drawn past the
            // gauge's left edge and not clipped there.
            EXPECT_GT(inkIn(shot, beyond), 0) << label["text"].toString().toStdString() << " is cut at the gauge's edge";
        }
    }
    // This keeps the test from passing when every label was skipped and nothing was checked.
    EXPECT_GT(outside, 0) << "no scale label reaches beyond its gauge";
}

// With the card reader standing in as an outside program (QXPHONE_AUDIO=command:PROGRAM),
// a running reader program is work in flight: a plain `wait` lets it end before the clock
// moves on, so a script drives the reader like any request. The program here takes a
// second of real time, then answers the reader test with a recorded answer.
TEST_F(EndToEndTest, WaitLetsTheCardReaderProgramAnswer) {
    QFile program(path("reader.sh"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The script sleeps a second, then copies the recorded answer to the path given as its second
    // argument.
    program.write("#!/bin/sh\nsleep 1\ncp '" READER_ANSWER_8K "' \"$2\"\n");
    program.close();
    // Owner-execute is added so the written file can be run as a program.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QXPHONE_AUDIO", "command:" + program.fileName());
    const RunResult run = runApp("wait 3.6\n"
                                 "scroll 8531 1400 0\n"
                                 "wait 0.5\n"
                                 "type tf_useraccount 13800138000\n"
                                 "type tf_userpwd demo1234\n"
                                 "tap btn_logon\n"
                                 "wait 1\n"
                                 "tap tabBarButton1\n"
                                 "wait 0.5\n"
                                 "tap btn__buyelectric\n"
                                 "wait 1\n"
                                 "tap consRow1\n"
                                 "tap btnBXK\n"
                                 "wait 0.5\n"
                                 "tap btnReadCard\n"
                                 "dump testing.json\n"
                                 "press 0\n"
                                 "wait 3\n"
                                 "dump tested.json\n",
                                 {}, env);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Every alert's message is joined with " / ", so an extra or missing alert changes the string
    // and fails the comparison.
    const auto messages = [this](const char* dump) {
        QStringList out;
        for (const auto a : readDump(QString::fromLatin1(dump))["alerts"].toArray()) out << a.toObject()["message"].toString();
        return out.join(" / ").toStdString();
    };
    EXPECT_EQ(messages("testing.json"), "正在初始化终端，请稍后重试……");
    // The second dump follows a three-second wait, which covers the reader script's one-second
    // sleep.
    EXPECT_EQ(messages("tested.json"), "设备初始化成功，请点击“读购电卡”！") << "the reader program answered within the wait";
}
