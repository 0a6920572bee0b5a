#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <unistd.h>
#include "Label.h"
#include "Paths.h"
#include "QXWebEngineWarmUp.h"
#include "QXWebViews.h"
#include "ViewController.h"
#include "ViewFrame.h"
#include "WebView.h"
#include "WebViewDelegate.h"
#include "Window.h"

// The first web page of a run in the application window (a display is needed; Xvfb is
// fine): from the tap that opens it to its content, the longest time the window did not
// answer meanwhile, and the memory of the application with its browser processes. Run as
// `webpage-first cold` (the engine starts on the tap) or `webpage-first on-demand` (a page
// that offers web pages appeared first, which readies the engine, and the customer taps a
// moment later); a later page is measured for comparison.
namespace {

constexpr double kPageTarget = 0.25;   // seconds from the tap to the content, on demand
constexpr double kFreezeTarget = 0.1;  // seconds the window may not answer, at most
constexpr int kReadingMs = 1500;       // from the offering page's appearance to the tap
constexpr int kHeartbeatMs = 5;

// Resident memory of this process and of every process it started, in MiB.
double residentMiB(qint64 pid = QCoreApplication::applicationPid()) {
    double kib = 0;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:")) kib = line.mid(6).trimmed().split(' ').first().toDouble();
    for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
        if (!children.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& child : children.readAll().split(' '))
            if (!child.trimmed().isEmpty()) kib += residentMiB(child.trimmed().toLongLong()) * 1024;
    }
    return kib / 1024;
}

// The longest gap between turns of the event loop while it runs.
class Heartbeat : public QObject {
public:
    Heartbeat() {
        timer_.setInterval(kHeartbeatMs);
        connect(&timer_, &QTimer::timeout, this, [this] {
            longest_ = std::max(longest_, clock_.restart());
        });
    }
    void start() { longest_ = 0; clock_.start(); timer_.start(); }
    qint64 longestMs() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

class Loaded : public QObject, public pf::WebViewDelegate {
public:
    bool ok = false, done = false;
    QEventLoop loop;
    void webViewDidFinishLoad(pf::WebView*) override { end(true); }
    void webViewDidFailLoad(pf::WebView*, const QString&) override { end(false); }
    void end(bool result) { ok = result; done = true; loop.quit(); }
};

void idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Opened {
    qint64 toContentMs;
    qint64 freezeMs;
    bool ok;
};

// What a tap on a web page's tile does: the page slides in and loads.
Opened openWebPage(pf::Window& window, const QUrl& url) {
    Heartbeat heartbeat;
    Loaded loaded;
    QElapsedTimer clock;
    heartbeat.start();
    clock.start();
    auto* page = new pf::ViewController(&window);
    pf::WebView* web = pf::WebView::create(page->view());
    pf::setFrame(web, QRectF(0, 64, 320, 504));
    web->setDelegate(&loaded);
    window.setRootViewController(page, pf::Transition::push(pf::Transition::Subtype::FromLeft, 0.4));
    web->loadRequest(url);
    QTimer::singleShot(30000, &loaded.loop, &QEventLoop::quit);
    if (!loaded.done) loaded.loop.exec();
    window.repaint(); // the content drawn
    return {clock.elapsed(), heartbeat.longestMs(), loaded.ok};
}

} // namespace

int main(int argc, char** argv) {
    const bool prepared = argc > 1 && qstrcmp(argv[1], "on-demand") == 0;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::printf("first web page: skipped (no display)\n");
        return 0;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir home;
    pf::Paths::setHome(home.path());
    QFile html(home.filePath(QStringLiteral("page.html")));
    html.open(QIODevice::WriteOnly);
    html.write("<html><body><h1>新闻资讯</h1><p>停电检修通知</p></body></html>");
    html.close();
    const QUrl url = QUrl::fromLocalFile(html.fileName());

    QXWebViews::install();
    pf::Window window;
    auto* start = new pf::ViewController(&window);
    new pf::Label(QRectF(20, 200, 280, 40), start->view());
    window.setRootViewController(start);
    window.makeKeyAndVisible();
    idle(500);

    const double idleMiB = residentMiB();
    qint64 prepareFreeze = 0, prepareMs = -1;
    if (prepared) {
        // The offering page appears; the customer reads it and taps a moment later.
        Heartbeat heartbeat;
        QElapsedTimer clock;
        heartbeat.start();
        clock.start();
        pf::WebView::prepare();
        QEventLoop loop;
        QTimer::singleShot(kReadingMs, &loop, &QEventLoop::quit);
        if (QXWebEngineWarmUp* warmUp = QXWebEngineWarmUp::current())
            QObject::connect(warmUp, &QXWebEngineWarmUp::done, &loop, [&prepareMs, &clock] { prepareMs = clock.elapsed(); });
        loop.exec();
        prepareFreeze = heartbeat.longestMs();
    }
    const double readiedMiB = residentMiB();
    const Opened first = openWebPage(window, url);
    const double firstMiB = residentMiB();
    idle(500);
    const Opened later = openWebPage(window, url);

    const char* mode = prepared ? "on demand: readied when the offering page appeared" : "cold";
    std::printf("first web page (%s): tap to content %lld ms (target <= %.0f ms on demand), longest freeze %lld ms "
                "(target <= %.0f ms)%s\n",
                mode, static_cast<long long>(first.toContentMs), kPageTarget * 1000,
                static_cast<long long>(first.freezeMs), kFreezeTarget * 1000, first.ok ? "" : " (the page failed)");
    std::printf("  a later web page: tap to content %lld ms, longest freeze %lld ms\n",
                static_cast<long long>(later.toContentMs), static_cast<long long>(later.freezeMs));
    // With its sandbox (not as root) the engine boots a zygote process while its first browser is
    // made, and waits for it: that step freezes longer than the others.
    if (prepared)
        std::printf("  readying (engine sandbox %s): %lld ms%s, longest freeze %lld ms (target <= %.0f ms)\n",
                    geteuid() == 0 ? "off, as root" : "on",
                    static_cast<long long>(prepareMs), prepareMs < 0 ? " (not done before the tap)" : "",
                    static_cast<long long>(prepareFreeze), kFreezeTarget * 1000);
    std::printf("  memory with browser processes: %.1f MiB idle, %.1f MiB readied before the tap, %.1f MiB with the "
                "first page\n",
                idleMiB, prepared ? readiedMiB : idleMiB, firstMiB);
    return 0;
}
