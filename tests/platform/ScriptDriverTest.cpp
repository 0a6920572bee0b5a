#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include "QxTest.h"
#include "AlertView.h"
#include "Animation.h"
#include "ApplicationWait.h"
#include "Button.h"
#include "FullFileSystem.h"
#include "InFlightNetworkAccessManager.h"
#include "Label.h"
#include "LongPressGestureRecognizer.h"
#include "ScriptDriver.h"
#include "ScrollView.h"
#include "ServiceDouble.h"
#include "SwipeGestureRecognizer.h"
#include "TextField.h"
#include "Toast.h"
#include "View.h"
#include "ViewFrame.h"
#include "ViewGallery.h"
#include "Window.h"

// Readable failure messages for JSON values.
[[maybe_unused]] static void PrintTo(const QJsonValue& v, std::ostream* os) {
    *os << QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}
[[maybe_unused]] static void PrintTo(const QJsonObject& o, std::ostream* os) { PrintTo(QJsonValue(o), os); }
[[maybe_unused]] static void PrintTo(const QJsonArray& a, std::ostream* os) { PrintTo(QJsonValue(a), os); }

namespace scripttest {

// A small page with one view of each kind the commands reach; it logs what the user did.
class TinyPage : public pf::ViewController {
    Q_OBJECT
public:
    QStringList log;
    pf::TextField* field = nullptr;
    pf::ScrollView* scroller = nullptr;

protected:
    void viewDidLoad() override {
        QWidget* v = view();
        auto* title = new pf::Label(QRectF(10, 20, 200, 30), v);
        title->setObjectName("lb_title");
        pf::setTag(title, 5);
        title->setText(QStringLiteral("你好"));
        auto* go = new pf::Button(QRectF(10, 60, 100, 40), v);
        go->setObjectName("btn_go");
        go->setTitle("Go");
        go->onTouchUpInside(this, [this] { log << "go"; });
        auto* hidden = new pf::Button(QRectF(120, 60, 100, 40), v);
        hidden->setObjectName("btn_hidden");
        pf::setHidden(hidden, true);
        field = new pf::TextField(QRectF(10, 110, 200, 30), v);
        field->setObjectName("tf_name");
        scroller = new pf::ScrollView(QRectF(0, 150, 320, 200), v);
        pf::setTag(scroller, 20);
        scroller->setContentSize(QSizeF(960, 200));
        auto* area = new pf::View(QRectF(0, 360, 320, 200), v);
        area->setObjectName("area");
        new pf::SwipeGestureRecognizer(area, pf::SwipeGestureRecognizer::Left, [this](auto*) { log << "swipe"; });
        auto* press = new pf::LongPressGestureRecognizer(area, [this](pf::GestureRecognizer* g) {
            if (g->state() == pf::GestureRecognizer::State::Began) log << "hold";
        });
        press->setMinimumPressDuration(1.0);
    }
};

} // namespace scripttest

namespace {

class ScriptDriverTest : public QxTest {
protected:
    pf::Window window;
    scripttest::TinyPage page;
    std::unique_ptr<pf::ScriptDriver> driver;
    QTemporaryDir out;

    void SetUp() override {
        QxTest::SetUp();
        window.setRootViewController(&page);
        window.makeKeyAndVisible();
        driver = std::make_unique<pf::ScriptDriver>(clock());
        driver->setEchoErrors(false);
    }
    int run(const QString& script) { return driver->run(script, "t.script"); }
    QString file(const QString& name) const { return out.filePath(name); }
    // Seconds on the clock since the fixture's start.
    double elapsed(const QDateTime& start) const { return start.msecsTo(pf::Clock::current().now()) / 1000.0; }
};

// A named pipe at a path and a reader in a thread of its own that takes what a writer sends
// into it, to its end, as another program reading a script's picture would. The test never
// waits for a writer: read() lets a reader that none came to go (it follows the pipe wherever
// the pipe is moved) and hands over what was read.
class PipeReader {
public:
    explicit PipeReader(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        EXPECT_EQ(::mkfifo(name.constData(), 0600), 0) << std::strerror(errno);
        handle_ = ::open(name.constData(), O_PATH | O_CLOEXEC);
        reader_ = std::thread([this, pipe = viaHandle()] {
            const int fd = ::open(pipe.constData(), O_RDONLY | O_CLOEXEC); // waits for a writer
            char bytes[65536];
            for (ssize_t n; fd >= 0 && (n = ::read(fd, bytes, sizeof bytes)) > 0;) read_.append(bytes, n);
            if (fd >= 0) ::close(fd);
            done_ = true;
        });
    }
    ~PipeReader() {
        (void)read();
        if (handle_ >= 0) ::close(handle_);
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    // What the reader got; called once the writer is done with the pipe.
    QByteArray read() {
        // A writer that opens and closes at once ends the wait of a reader that none came to.
        while (!done_) {
            const int writer = ::open(viaHandle().constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) ::close(writer);
            std::this_thread::yield();
        }
        if (reader_.joinable()) reader_.join();
        return read_;
    }

private:
    QByteArray viaHandle() const { return "/proc/self/fd/" + QByteArray::number(handle_); }

    int handle_ = -1; // the pipe itself, under whatever name it now has
    QByteArray read_;
    std::atomic<bool> done_{false};
    std::thread reader_;
};

// What stands at path, its link not followed: a pipe, a device by its numbers, a file.
std::string standing(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return "nothing";
    if (S_ISFIFO(st.st_mode)) return "a pipe";
    if (S_ISCHR(st.st_mode))
        return "the device " + std::to_string(major(st.st_rdev)) + "," + std::to_string(minor(st.st_rdev));
    return S_ISREG(st.st_mode) ? "a file" : "something else";
}

QJsonObject child(const QJsonObject& node, const QString& name) {
    for (const auto c : node["children"].toArray())
        if (c.toObject()["name"] == name) return c.toObject();
    return {};
}

} // namespace

TEST_F(ScriptDriverTest, CommandsReachTheViewsAUserWould) {
    const QDateTime start = clock().now();
    ASSERT_EQ(run("# every command once\n"
                  "\n"
                  "tap btn_go   # by name\n"
                  "type tf_name a#1 b\n"
                  "scroll 20 320 0\n"
                  "swipe area left\n"
                  "hold area 1.5\n"),
              0)
        << driver->error().toStdString();
    EXPECT_EQ(page.log, (QStringList{"go", "swipe", "hold"}));
    EXPECT_EQ(page.field->text(), "a#1 b"); // a '#' inside a word is text
    EXPECT_EQ(page.scroller->contentOffset(), QPointF(320, 0));
    EXPECT_DOUBLE_EQ(elapsed(start), 1.5); // the press lasted on the clock
    EXPECT_TRUE(driver->error().isEmpty());
}

// Views of one name (every field's keyboard toolbar has its "完成"): the one a user sees
// is tapped, wherever it lies in the tree; with none shown the line fails as untouchable.
TEST_F(ScriptDriverTest, OfSeveralViewsOfOneNameTheShownOneIsReached) {
    QStringList taps;
    for (int i = 0; i < 3; ++i) {
        auto* done = new pf::Button(QRectF(230, 20 + 45 * i, 80, 40), page.view());
        done->setObjectName("done_bar");
        done->onTouchUpInside(&page, [&taps, i] { taps << QString::number(i); });
        pf::setHidden(done, i != 2);
    }
    ASSERT_EQ(run("tap done_bar"), 0) << driver->error().toStdString();
    EXPECT_EQ(taps, QStringList{"2"});

    for (auto* v : page.view()->findChildren<QWidget*>("done_bar")) pf::setHidden(v, true);
    EXPECT_EQ(run("tap done_bar"), 1);
    EXPECT_TRUE(driver->error().contains("is not on screen")) << driver->error().toStdString();
}

TEST_F(ScriptDriverTest, PressAnswersTheTopmostAlertAndQuitEndsTheRun) {
    int pressed = -1;
    pf::AlertView::show("first", "m", {"a"});
    pf::AlertView::show("second", "m", {"no", "yes"}, &page, [&](int i) { pressed = i; });
    ASSERT_EQ(run("press 1\nquit\ntap btn_go\n"), 0) << driver->error().toStdString();
    EXPECT_EQ(pressed, 1);
    ASSERT_EQ(pf::AlertView::visibleAlerts().size(), 1);
    EXPECT_EQ(pf::AlertView::topmost()->title(), "first");
    EXPECT_TRUE(page.log.isEmpty()); // nothing after quit ran
}

// A press past the last button names the alert by what it shows: its title, else its message,
// else (a sheet of buttons alone) its buttons.
TEST_F(ScriptDriverTest, APressPastTheLastButtonNamesTheAlertByWhatItShows) {
    const struct { QString title, message; QStringList buttons; QString says; } cases[] = {
        {QStringLiteral("信息提示"), "m", {QStringLiteral("确定")}, QStringLiteral("the alert '信息提示' has no button 7")},
        {{}, QStringLiteral("网络异常!"), {QStringLiteral("确定")}, QStringLiteral("the alert saying '网络异常!' has no button 7")},
        {{}, {}, {QStringLiteral("拍照"), QStringLiteral("从相册选择"), QStringLiteral("取消")},
         QStringLiteral("the sheet with buttons 拍照, 从相册选择, 取消 has no button 7")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        pf::AlertView::show(c.title, c.message, c.buttons);
        EXPECT_EQ(run("press 7"), 1);
        EXPECT_EQ(driver->error().toStdString(), (QStringLiteral("t.script:1: ") + c.says).toStdString());
        EXPECT_EQ(pf::AlertView::visibleAlerts().size(), 1); // left as it was
        pf::AlertView::dismissAll();
    }
}

// `wait toast` moves the clock until the toast is gone, however long its page gave it; with none
// it moves nothing, and one that never goes fails the line.
TEST_F(ScriptDriverTest, WaitToastEndsWhenNoToastShows) {
    for (const double seconds : {0.5, 2.0, 3.5}) {
        const QDateTime start = clock().now();
        pf::Toast::show(QStringLiteral("请选择城市!"), seconds);
        ASSERT_EQ(run("wait toast"), 0) << driver->error().toStdString();
        EXPECT_TRUE(pf::Toast::current().isEmpty());
        EXPECT_LE(elapsed(start), seconds + 0.1) << "no more than the toast's time";
    }
    const QDateTime start = clock().now();
    ASSERT_EQ(run("wait toast"), 0);
    EXPECT_EQ(elapsed(start), 0) << "no toast: the clock stays";
    pf::Toast::show(QStringLiteral("长久"), 60);
    EXPECT_EQ(run("wait toast"), 1);
    EXPECT_EQ(driver->error(), "t.script:1: a toast still shows after 10 s: '长久'");
    pf::Toast::reset();
}

TEST_F(ScriptDriverTest, DumpWritesAlertsTheToastAndTheViewTreeWithPagesByClass) {
    pf::AlertView::show(QStringLiteral("信息提示"), QStringLiteral("连接网络失败"), {QStringLiteral("确定")});
    pf::Toast::show(QStringLiteral("请选择城市!"));
    ASSERT_EQ(run("dump " + file("sub/tree.json") + "\nshot " + file("window.png")), 0)
        << driver->error().toStdString();

    QFile f(file("sub/tree.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonParseError parseError;
    const QJsonObject doc = QJsonDocument::fromJson(f.readAll(), &parseError).object();
    ASSERT_EQ(parseError.error, QJsonParseError::NoError);
    const QJsonArray alerts = doc["alerts"].toArray();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].toObject(), (QJsonObject{{"title", QStringLiteral("信息提示")},
                                                 {"message", QStringLiteral("连接网络失败")},
                                                 {"buttons", QJsonArray{QStringLiteral("确定")}}}));
    EXPECT_EQ(doc["toast"], QStringLiteral("请选择城市!"));

    const QJsonObject root = doc["root"].toObject();
    EXPECT_EQ(root["class"], "pf::Window");
    EXPECT_EQ(root["frame"], (QJsonArray{0, 0, 320, 568}));
    const QJsonArray pages = root["children"].toArray(); // the alert and toast overlays are not part of it
    ASSERT_EQ(pages.size(), 1);
    const QJsonObject pageNode = pages[0].toObject();
    EXPECT_EQ(pageNode["class"], "scripttest::TinyPage");

    const QJsonObject title = child(pageNode, "lb_title");
    EXPECT_EQ(title, (QJsonObject{{"class", "pf::Label"},
                                  {"name", "lb_title"},
                                  {"tag", 5},
                                  {"frame", QJsonArray{10, 20, 200, 30}},
                                  {"text", QStringLiteral("你好")},
                                  {"visible", true},
                                  {"children", QJsonArray{}}}));
    EXPECT_FALSE(child(pageNode, "area").contains("text")); // a plain view shows no text
    EXPECT_EQ(child(pageNode, "btn_go")["text"], "Go");
    EXPECT_EQ(child(pageNode, "btn_hidden")["visible"], false);

    const QImage shot(file("window.png"));
    EXPECT_EQ(shot.size(), QSize(320, 568));
}

TEST_F(ScriptDriverTest, RelativeFilesAreTakenFromTheWorkingDirectory) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(out.path()));
    const int status = run("shot pics/a.png");
    QDir::setCurrent(before);
    EXPECT_EQ(status, 0) << driver->error().toStdString();
    EXPECT_TRUE(QFile::exists(file("pics/a.png")));
}

// A file the script names is written whole or not at all. On a full disk the line fails naming
// the file and the run stops there; nothing new is left in the folder, neither a cut file nor a
// temporary one, and a file written earlier at that name keeps every byte.
TEST_F(ScriptDriverTest, AShotOrDumpThatCannotBeWrittenWholeFailsItsLineAndLeavesNothing) {
    const QString folder = file("full");
    const QByteArray earlier("an earlier picture");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile f(folder + "/earlier.png");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(earlier), earlier.size());
    }
    FullFileSystem full(folder);
    if (!full.mounted()) GTEST_SKIP() << "this machine lets the test mount no file system of its own";
    const auto entries = [&] {
        return QDir(folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .join(", ")
            .toStdString();
    };
    const std::string before = entries();
    const struct { const char* command; const char* file; } lines[] = {
        {"shot", "window.png"}, {"dump", "tree.json"}, {"shot", "earlier.png"}, {"dump", "earlier.png"}};
    for (const auto& line : lines) {
        const QString name = folder + "/" + line.file;
        const QString script = line.command + (" " + name);
        SCOPED_TRACE(script.toStdString());
        page.log.clear();
        EXPECT_EQ(run(script + "\ntap btn_go"), 1);
        EXPECT_EQ(driver->error().toStdString(), ("t.script:1: cannot write " + name).toStdString());
        EXPECT_TRUE(page.log.isEmpty());
        EXPECT_EQ(entries(), before);
        QFile f(folder + "/earlier.png");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), earlier);
    }
}

// A FILE that stands as no regular file is written into and stays where it is: a pipe that
// another program reads gets the whole picture, and the tree byte for byte as a file holds it;
// a device stays that device (a copy of the null device takes all; one of the full device takes
// nothing, and the line fails naming it).
TEST_F(ScriptDriverTest, AShotOrDumpIntoAPipeOrADeviceWritesIntoItAndLeavesItThere) {
    {
        PipeReader reader(file("shot.pipe"));
        EXPECT_EQ(run("shot " + file("shot.pipe")), 0) << driver->error().toStdString();
        // The whole picture: to its closing chunk, the window's size read back from it.
        const QByteArray picture = reader.read();
        EXPECT_TRUE(picture.endsWith(QByteArray::fromHex("0000000049454e44ae426082"))) << picture.size() << " bytes";
        EXPECT_EQ(QImage::fromData(picture, "PNG").size(), QSize(320, 568));
        EXPECT_EQ(standing(file("shot.pipe")), "a pipe");
    }
    {
        ASSERT_EQ(run("dump " + file("tree.json")), 0) << driver->error().toStdString();
        QFile written(file("tree.json"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        PipeReader reader(file("dump.pipe"));
        EXPECT_EQ(run("dump " + file("dump.pipe")), 0) << driver->error().toStdString();
        EXPECT_TRUE(reader.read() == written.readAll()) << "the reader did not get the tree as a file holds it";
        EXPECT_EQ(standing(file("dump.pipe")), "a pipe");
    }

    const struct { const char* command; unsigned number; const char* error; } devices[] = {
        {"shot", 3, ""}, {"dump", 3, ""}, {"shot", 7, "cannot write "}, {"dump", 7, "cannot write "}};
    for (const auto& d : devices) {
        const QString device = file(QStringLiteral("%1.device%2").arg(d.command).arg(d.number));
        SCOPED_TRACE(device.toStdString());
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, d.number)) != 0)
            GTEST_SKIP() << "this machine lets the test make no device: " << std::strerror(errno);
        page.log.clear();
        EXPECT_EQ(run(d.command + (" " + device) + "\ntap btn_go"), *d.error ? 1 : 0);
        const QString said = *d.error ? "t.script:1: " + (d.error + device) : QString();
        EXPECT_EQ(driver->error().toStdString(), said.toStdString());
        EXPECT_EQ(page.log.size(), *d.error ? 0 : 1);
        EXPECT_EQ(standing(device), "the device 1," + std::to_string(d.number));
    }
}

TEST_F(ScriptDriverTest, ABadLineStopsTheRunAndNamesItsLine) {
    struct Case { QString script; int line; QString says; };
    const QList<Case> cases{
        {"frobnicate now\ntap btn_go", 1, "unknown command 'frobnicate'"},
        {"\n# looking\ntap no_such_view", 3, "no view 'no_such_view'"},
        {"tap 4711", 1, "no view '4711'"},
        {"wait soon", 1, "'soon' is not a number of seconds"},
        {"wait -1", 1, "not a number of seconds"},
        {"tap btn_hidden", 1, "cannot tap btn_hidden: pf::Button 'btn_hidden' is not on screen"},
        {"press 0", 1, "no alert is shown"},
        {"swipe area sideways", 1, "swipe needs left, right, up or down"},
        {"animations maybe", 1, "animations needs on or off, not 'maybe'"},
        {"scroll 20 1", 1, "scroll needs an offset X Y"},
        {"tap btn_go extra", 1, "unexpected 'extra'"},
        {"type tf_name", 1, "type needs a text"},
        {"shot", 1, "shot needs a file name"},
        {"dump /proc/no/such/place.json", 1, "cannot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        page.log.clear();
        EXPECT_EQ(run(c.script), 1);
        const QString prefix = QString("t.script:%1: ").arg(c.line);
        EXPECT_TRUE(driver->error().startsWith(prefix)) << driver->error().toStdString();
        EXPECT_TRUE(driver->error().contains(c.says)) << driver->error().toStdString();
        EXPECT_TRUE(page.log.isEmpty()); // nothing after the bad line ran
    }
    EXPECT_EQ(driver->runFile(file("missing.script")), 1);
    EXPECT_TRUE(driver->error().contains("cannot read the script"));
}

TEST_F(ScriptDriverTest, AnAlertCoversEveryViewAFingerWouldReach) {
    pf::AlertView::show("covering", "m", {"ok"});
    for (const QString line : {"tap btn_go", "type tf_name x", "scroll 20 320 0", "swipe area left", "hold area 1"}) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(run(line), 1);
        EXPECT_TRUE(driver->error().contains("is covered by")) << driver->error().toStdString();
    }
    EXPECT_TRUE(page.log.isEmpty());
    EXPECT_EQ(page.field->text(), "");
    EXPECT_EQ(page.scroller->contentOffset(), QPointF(0, 0));
}

// With `animations on` a page slides on the clock as a customer sees it, and while it slides a
// line that would touch the window stops the run, saying why; `animations off` makes every
// change at once again.
TEST_F(ScriptDriverTest, AnimationsOnLetPagesSlideOnTheClockAndTouchesWaitForThem) {
    ASSERT_EQ(run("animations on"), 0) << driver->error().toStdString();
    auto* modal = new scripttest::TinyPage; // owned by its presenter
    page.presentViewController(modal, true);
    EXPECT_EQ(modal->view()->y(), 568); // where it is drawn now
    for (const QString line : {"tap btn_go", "type tf_name x", "swipe area left", "hold area 1"}) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(run(line), 1);
        EXPECT_EQ(driver->error(), "t.script:1: the window takes no touch while a page slides (let it end with wait)");
    }
    pf::AlertView::show("over the slide", "m", {"ok"});
    EXPECT_EQ(run("press 0"), 1);
    EXPECT_TRUE(driver->error().contains("takes no touch while a page slides")) << driver->error().toStdString();

    ASSERT_EQ(run("wait 0.15"), 0) << driver->error().toStdString();
    EXPECT_GT(modal->view()->y(), 0);
    EXPECT_LT(modal->view()->y(), 568);
    ASSERT_EQ(run("wait 0.2\npress 0\nwait 0.35\ntap btn_go"), 0) << driver->error().toStdString();
    EXPECT_EQ(modal->view()->y(), 0);
    EXPECT_EQ(modal->log, QStringList{"go"});
    EXPECT_EQ(page.log, QStringList());

    ASSERT_EQ(run("animations off"), 0) << driver->error().toStdString();
    EXPECT_FALSE(pf::Animation::isEnabled());
    modal->dismissViewController(true);
    EXPECT_EQ(page.presentedViewController(), nullptr) << "dismissed at once";
}

// With `animations on` an alert fades in and out on the clock, and meanwhile a touching line
// stops the run, saying why: a press would hit a button nobody could read yet, a tap after
// a press would fall through the closing alert onto the page.
TEST_F(ScriptDriverTest, WhileAnAlertAppearsOrGoesTouchingLinesWaitForIt) {
    ASSERT_EQ(run("animations on"), 0) << driver->error().toStdString();
    QStringList pressed;
    pf::AlertView::show("fading", "m", {"ok"}, &page, [&](int i) { pressed << QString::number(i); });
    const QString refused = "t.script:1: the window takes no touch while an alert appears or goes (let it end with wait)";
    for (const QString line : {"press 0", "tap btn_go", "hold area 1"}) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(run(line), 1);
        EXPECT_EQ(driver->error(), refused);
    }
    ASSERT_EQ(run("wait 0.35\npress 0"), 0) << driver->error().toStdString();
    EXPECT_EQ(pressed, QStringList{"0"});
    for (const QString line : {"tap btn_go", "press 0"}) { // the alert goes
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(run(line), 1);
        EXPECT_EQ(driver->error(), refused);
    }
    EXPECT_EQ(page.log, QStringList());
    ASSERT_EQ(run("wait 0.35\ntap btn_go\nanimations off"), 0) << driver->error().toStdString();
    EXPECT_EQ(page.log, QStringList{"go"});
    EXPECT_EQ(pressed, QStringList{"0"});
}

TEST_F(ScriptDriverTest, WaitFiresTimersInTimeOrderIncludingThoseArmedOnTheWay) {
    const QDateTime start = clock().now();
    QStringList fired;
    auto note = [&](const QString& name) { fired << QString("%1@%2").arg(name).arg(elapsed(start)); };
    pf::Timer::singleShot(&page, 2.0, [&] { note("a"); });
    pf::Timer::singleShot(&page, 1.0, [&] {
        note("b");
        pf::Timer::singleShot(&page, 0.5, [&] { note("c"); });
    });
    pf::Timer::singleShot(&page, 5.0, [&] { note("d"); });
    ASSERT_EQ(run("wait 3"), 0);
    EXPECT_EQ(fired, (QStringList{"b@1", "c@1.5", "a@2"}));
    EXPECT_DOUBLE_EQ(elapsed(start), 3.0);
    ASSERT_EQ(run("wait 2.0"), 0);
    EXPECT_EQ(fired.last(), "d@5");
}

TEST_F(ScriptDriverTest, WaitLetsRequestsEndBeforeLaterTimersFire) {
    sd::ServiceDouble service;
    ASSERT_TRUE(service.listen(0));
    sd::Reply slow = sd::Reply::text("ok");
    slow.delayMs = 150; // real time: the clock must not move on meanwhile
    service.script("GET", "/slow", slow);
    QNetworkAccessManager nam;
    QPointer<QNetworkReply> reply;
    driver->setBusyProbe([&] { return reply && !reply->isFinished(); });

    const QDateTime start = clock().now();
    QStringList fired;
    auto note = [&](const QString& name) { fired << QString("%1@%2").arg(name).arg(elapsed(start)); };
    pf::Timer::singleShot(&page, 1.0, [&] {
        note("send");
        reply = nam.get(QNetworkRequest(QUrl(service.baseUrl() + "/slow")));
        QObject::connect(reply, &QNetworkReply::finished, &page, [&] {
            note("reply:" + QString::fromUtf8(reply->readAll()));
            pf::Timer::singleShot(&page, 0.5, [&] { note("after"); });
        });
    });
    pf::Timer::singleShot(&page, 1.2, [&] { note("later"); });
    ASSERT_EQ(run("wait 2"), 0) << driver->error().toStdString();
    EXPECT_EQ(fired, (QStringList{"send@1", "reply:ok@1", "later@1.2", "after@1.5"}));
}

TEST_F(ScriptDriverTest, RequestsThatNeverEndFailTheWaitClearly) {
    driver->setBusyProbe([] { return true; });
    driver->setBusyLimit(0.05);
    EXPECT_EQ(run("tap btn_go\nwait 0"), 1);
    EXPECT_TRUE(driver->error().startsWith("t.script:2: requests still in flight after 0.05 s"))
        << driver->error().toStdString();
}


// The wait's guard against a hang counts the real time in which no new request started: a
// chain of requests, each started well within the limit after the last, passes however long
// it runs in all; a page that keeps starting requests fails the wait once it has lasted
// kChainLimits limits. Real time here is the test's: each new request takes most of a limit.
TEST_F(ScriptDriverTest, ALongChainOfRequestsPassesTheWaitAndAnEndlessOneFailsIt) {
    sd::ServiceDouble service;
    ASSERT_TRUE(service.listen(0));
    service.route("GET", "/next", [](const sd::Request&) { return sd::Reply::text("ok"); });
    pf::InFlightNetworkAccessManager nam;
    qint64 realMs = 0;
    pf::ApplicationWait::setRealTimeForTesting([&realMs] { return realMs; });
    const auto realTimeBack = qScopeGuard([] { pf::ApplicationWait::setRealTimeForTesting({}); });
    driver->setBusyLimit(1.0);
    int left = 0; // requests the page starts after this one
    std::function<void()> next;
    QObject chain; // goes first: no request of the page outlives the test's locals
    next = [&] {
        realMs += 600;
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(service.baseUrl() + "/next")));
        QObject::connect(reply, &QNetworkReply::finished, &chain, [&] {
            if (left-- > 0) next();
        });
    };

    left = 12; // 7.8 s in all, 0.6 s apart
    next();
    EXPECT_EQ(run("wait 0"), 0) << driver->error().toStdString();
    EXPECT_EQ(service.requestsTo("/next").size(), 13);

    left = 100; // far beyond the bound: as good as without end
    next();
    EXPECT_EQ(run("wait 0"), 1);
    EXPECT_TRUE(driver->error().startsWith("t.script:1: ") &&
                driver->error().endsWith(" after 10 s, new requests starting all the while"))
        << driver->error().toStdString();
    // Its time here moves with each request, and on a loaded machine one turn of the event loop
    // carries many of them: the wait ends within some turns, before the page would have.
    EXPECT_LT(service.requestsTo("/next").size(), 13 + 101) << "it ended before the page would have";
    left = 0;
}

namespace {

// A tunnelling proxy that holds every connection back: it answers a CONNECT only after the
// event loop has gone round `rounds` times, as a network thread that gets no time on a busy
// machine would. Then it carries the bytes both ways, and keeps what the clients sent.
class HeldTunnel : public QObject {
public:
    explicit HeldTunnel(int rounds) : rounds_(rounds) {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection()) {
                connect(client, &QTcpSocket::readyRead, this, [this, client] { onClient(client); });
            }
        });
    }
    QNetworkProxy proxy() const {
        QNetworkProxy p(QNetworkProxy::HttpProxy, "127.0.0.1", server_.serverPort());
        p.setCapabilities(QNetworkProxy::TunnelingCapability); // CONNECT, even for http
        return p;
    }
    // Connections let through so far: their CONNECT answered.
    int opened() const { return opened_; }
    // What the clients sent through, after their CONNECT.
    QByteArray carried() const { return carried_; }

private:
    void onClient(QTcpSocket* client) {
        if (client->property("upstream").isValid()) return; // carried by the pipe
        QByteArray head = client->property("head").toByteArray() + client->readAll();
        client->setProperty("head", head);
        if (!head.contains("\r\n\r\n")) return;
        const QByteArray target = head.split(' ').value(1);
        client->setProperty("upstream", true);
        holdThenOpen(client, target, rounds_);
    }
    void holdThenOpen(QPointer<QTcpSocket> client, const QByteArray& target, int left) {
        // A client that gave up while held sent nothing to carry.
        if (!client || client->state() != QAbstractSocket::ConnectedState) return;
        if (left > 0) {
            QMetaObject::invokeMethod(this, [=, this] { holdThenOpen(client, target, left - 1); }, Qt::QueuedConnection);
            return;
        }
        auto* upstream = new QTcpSocket(client);
        // The client is told the way is open only once it is: what it sends then has
        // somewhere to go, to its last byte, however soon it hangs up.
        connect(upstream, &QTcpSocket::connected, client, [this, client, upstream] {
            if (client->state() != QAbstractSocket::ConnectedState) return upstream->disconnectFromHost();
            ++opened_;
            connect(client, &QTcpSocket::readyRead, upstream, [this, client, upstream] { carry(client, upstream); });
            connect(client, &QTcpSocket::disconnected, upstream, [this, client, upstream] {
                carry(client, upstream);
                upstream->disconnectFromHost();
            });
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        });
        connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
        connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        const int colon = target.lastIndexOf(':');
        upstream->connectToHost(QString::fromLatin1(target.left(colon)), target.mid(colon + 1).toUShort());
    }
    void carry(QTcpSocket* client, QTcpSocket* upstream) {
        if (!client->isOpen()) return;
        const QByteArray bytes = client->readAll();
        carried_ += bytes;
        upstream->write(bytes);
    }

    QTcpServer server_;
    int rounds_;
    int opened_ = 0;
    QByteArray carried_;
};

} // namespace

// A page that sends a request and gives up after 45 s on the clock, and a service that keeps
// its first request unanswered: a script taps and at once lets the time-out come. However
// late the network thread gets to send the request, it is on its connection before the clock
// moves: the tunnel has let it through by then, and its bytes come through without the page
// doing more. The service so has it, and the page's retry is the one answered. A request with
// an empty body (a PUT with Content-Length: 0) counts as written once it has gone out, as any other.
TEST_F(ScriptDriverTest, AdvanceMovesTheClockOnlyOnceEachRequestHasLeft) {
    for (const QByteArray method : {QByteArray("GET"), QByteArray("PUT")}) {
        SCOPED_TRACE(method.toStdString());
        sd::ServiceDouble service;
        ASSERT_TRUE(service.listen(0));
        service.route(method, "/notes", [](const sd::Request&) { return sd::Reply::text("ok"); });
        service.script(method, "/notes", sd::Reply::noAnswer(), 1);
        HeldTunnel tunnel(200);
        pf::InFlightNetworkAccessManager nam;
        nam.setProxy(tunnel.proxy());
        QStringList seen;
        int openedWhenTheClockMoved = -1;
        bool itsBytesCame = false;
        QObject context;
        auto* send = new pf::Button(QRectF(10, 400, 100, 40), page.view());
        send->setObjectName("btn_send");
        send->show();
        send->onTouchUpInside(&context, [&] {
            const QNetworkRequest request(QUrl(service.baseUrl() + "/notes"));
            QNetworkReply* reply = method == "GET" ? nam.get(request) : nam.put(request, QByteArray());
            reply->setParent(&context);
            auto* timeout = new pf::Timer(reply, [&, reply] {
                openedWhenTheClockMoved = tunnel.opened();
                itsBytesCame = waitUntil([&] { return tunnel.carried().contains(method + " /notes "); });
                reply->abort();
            });
            timeout->start(45);
            QObject::connect(reply, &QNetworkReply::finished, &context, [&seen, reply] {
                seen << (reply->error() == QNetworkReply::NoError ? QString::fromUtf8(reply->readAll()) : "timed out");
            });
        });

        ASSERT_EQ(run("tap btn_send\nadvance 46"), 0) << driver->error().toStdString();
        EXPECT_EQ(seen, QStringList{"timed out"});
        EXPECT_EQ(openedWhenTheClockMoved, 1) << "the clock moved before the request was on its connection";
        ASSERT_TRUE(itsBytesCame) << "the tunnel carried only: " << tunnel.carried().toStdString();
        EXPECT_TRUE(waitUntil([&] { return service.requestsTo("/notes").size() == 1; }));
        // The retry: the service's one unanswered request was the first one.
        ASSERT_EQ(run("tap btn_send"), 0) << driver->error().toStdString();
        EXPECT_TRUE(waitUntil([&] { return seen.size() == 2; }));
        EXPECT_EQ(seen, (QStringList{"timed out", "ok"}));
        delete send;
    }
}

#include "ScriptDriverTest.moc"

TEST_F(ScriptDriverTest, GalleryOpensANamedViewOrPageAndRefusesAnUnknownName) {
    pf::ViewGallery::clear();
    pf::ViewGallery::addView("demo-label", [](QWidget* host) {
        auto* label = new pf::Label(QRectF(20, 40, 200, 30), host);
        label->setObjectName("lb_gallery");
        label->setText("gallery");
        return label;
    });
    ASSERT_EQ(run("gallery demo-label\n"), 0) << driver->error().toStdString();
    auto* label = window.rootViewController()->view()->findChild<pf::Label*>("lb_gallery");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(pf::frame(label), QRectF(20, 40, 200, 30));
    EXPECT_TRUE(label->isVisible());

    EXPECT_EQ(run("gallery no-such-entry\n"), 1);
    EXPECT_EQ(driver->error(), "t.script:1: no gallery entry 'no-such-entry'");
    EXPECT_EQ(run("gallery\n"), 1);
    pf::ViewGallery::clear();
}
