#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include "EnterprisePages.h"
#include "Label.h"
#include "MYTabBar.h"
#include "MYTabBarButton.h"
#include "MYTabBarController.h"
#include "NavigationController.h"
#include "NewsVC.h"
#include "Paths.h"
#include "QXHttpHelper.h"
#include "QXLoadRetry.h"
#include "QXMobileSite.h"
#include "QXWebEngineWarmUp.h"
#include "QXWebViews.h"
#include "ServiceDouble.h"
#include "Strings.h"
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
// moment later); a later page is measured for comparison. `webpage-first enterprise-news`
// measures the enterprise shell's news tab, tapped a moment after the shell appeared;
// `webpage-first sites` counts the renderer processes of two pages of the utility's own
// site and one of another site.
namespace {

constexpr double kPageTarget = 0.25;   // seconds from the tap to the content, on demand
constexpr double kFreezeTarget = 0.1;  // seconds the window may not answer, at most
constexpr int kReadingMs = 1500;       // from the offering page's appearance to the tap
constexpr int kHeartbeatMs = 5;

// The processes `pid` started.
QList<qint64> childProcesses(qint64 pid) {
    QList<qint64> found;
    for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
        if (!children.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& child : children.readAll().split(' '))
            if (!child.trimmed().isEmpty()) found += child.trimmed().toLongLong();
    }
    return found;
}

// Resident memory of this process and of every process it started, in MiB.
double residentMiB(qint64 pid = QCoreApplication::applicationPid()) {
    double kib = 0;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:")) kib = line.mid(6).trimmed().split(' ').first().toDouble();
    for (qint64 child : childProcesses(pid)) kib += residentMiB(child) * 1024;
    return kib / 1024;
}

// The browser engine's renderer processes (with its sandbox, its zygote starts them).
QSet<qint64> rendererProcesses(qint64 pid = QCoreApplication::applicationPid()) {
    QSet<qint64> found;
    for (qint64 child : childProcesses(pid)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(child));
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains("--type=renderer")) found.insert(child);
        found += rendererProcesses(child);
    }
    return found;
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

struct Readied {
    qint64 doneMs = -1;  // from the offering page's appearance to the engine readied
    qint64 freezeMs = 0;
};

// The offering page has appeared (it asked for the engine to be readied); the customer
// reads it and taps a moment later.
Readied readWhileReadying() {
    Heartbeat heartbeat;
    QElapsedTimer clock;
    heartbeat.start();
    clock.start();
    Readied r;
    QEventLoop loop;
    QTimer::singleShot(kReadingMs, &loop, &QEventLoop::quit);
    if (QXWebEngineWarmUp* warmUp = QXWebEngineWarmUp::current())
        QObject::connect(warmUp, &QXWebEngineWarmUp::done, &loop, [&r, &clock] { r.doneMs = clock.elapsed(); });
    loop.exec();
    r.freezeMs = heartbeat.longestMs();
    return r;
}

void printReadying(const Readied& r) {
    // With its sandbox (not as root) the engine boots a zygote process while its first browser is
    // made, and waits for it: that step freezes longer than the others.
    std::printf("  readying (engine sandbox %s): %lld ms%s, longest freeze %lld ms (target <= %.0f ms)\n",
                geteuid() == 0 ? "off, as root" : "on", static_cast<long long>(r.doneMs),
                r.doneMs < 0 ? " (not done before the tap)" : "", static_cast<long long>(r.freezeMs), kFreezeTarget * 1000);
}

bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return condition();
}

// The enterprise shell appears; a moment later the customer taps its news tab.
int enterpriseNews(pf::Window& window, sd::ServiceDouble& site) {
    site.route("GET", QString::fromLatin1(QXMobileSite::kNewsList),
               [](const sd::Request&) { return sd::Reply::html("<html><body><h1>新闻资讯</h1><p>停电检修通知</p></body></html>"); });
    auto* shell = qobject_cast<MYTabBarController*>(EnterprisePages::makeShell());
    window.setRootViewController(shell);
    const Readied readied = readWhileReadying();

    Heartbeat heartbeat;
    QElapsedTimer clock;
    heartbeat.start();
    clock.start();
    shell->myTabBar()->buttonClick(shell->myTabBar()->btnArray().at(1));
    auto* tab = qobject_cast<pf::NavigationController*>(shell->selectedViewController());
    auto* news = tab ? qobject_cast<NewsVC*>(tab->topViewController()) : nullptr;
    const bool ok = news && waitFor([news] { return !news->isShowingProgress(); }) && !QXLoadRetry::isCovered(news->view());
    window.repaint(); // the content drawn
    const qint64 toContent = clock.elapsed(), freeze = heartbeat.longestMs();
    std::printf("enterprise news tab (the engine readied when the shell appeared): tap to content %lld ms (target <= %.0f "
                "ms), longest freeze %lld ms (target <= %.0f ms)%s\n",
                static_cast<long long>(toContent), kPageTarget * 1000, static_cast<long long>(freeze), kFreezeTarget * 1000,
                ok ? "" : " (the page failed)");
    printReadying(readied);
    return 0;
}

// Two pages of the utility's own site and one of another site, side by side: which
// renderer processes they run in.
int sites(pf::Window& window, sd::ServiceDouble& site) {
    site.route("GET", QStringLiteral("/page"), [](const sd::Request&) { return sd::Reply::html("<p>新闻资讯</p>"); });
    auto* holder = new pf::ViewController(&window);
    window.setRootViewController(holder);
    pf::WebView::prepare();
    readWhileReadying();
    const QSet<qint64> readied = rendererProcesses();
    const QString own = site.baseUrl(), outside = QStringLiteral("http://localhost:%1").arg(QUrl(own).port());
    const QString addresses[] = {own + "/page?first", own + "/page?second", outside + "/page"};
    QList<QSet<qint64>> after;
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        Loaded loaded;
        pf::WebView* web = pf::WebView::create(holder->view());
        pf::setFrame(web, QRectF(0, 64 + 160 * i, 320, 160));
        web->setDelegate(&loaded);
        web->loadRequest(QUrl(addresses[i]));
        QTimer::singleShot(30000, &loaded.loop, &QEventLoop::quit);
        if (!loaded.done) loaded.loop.exec();
        web->setDelegate(nullptr);
        ok = ok && loaded.ok;
        after += rendererProcesses();
    }
    const QSet<qint64> ownRenderers = after[1];
    const QSet<qint64> outsideRenderers = after[2] - ownRenderers;
    std::printf("renderer processes per site: the utility's own pages (2) in %lld (%s), an outside site in %lld of its "
                "own (target: own pages together in the readied one, the outside site apart)%s\n",
                static_cast<long long>(ownRenderers.size()),
                ownRenderers == readied ? "the readied one" : "not the readied one",
                static_cast<long long>(outsideRenderers.size()), ok ? "" : " (a page failed)");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("cold");
    const bool prepared = mode == "on-demand";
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
    // The utility's site and services, on this machine.
    sd::ServiceDouble site;
    site.listen(0);
    pf::Strings::setOverride(QXMobileSite::kHost, site.baseUrl());
    pf::Strings::setOverride(QXHttpHelper::kDefaultEnterpriseBase, site.baseUrl());

    QXWebViews::install();
    pf::Window window;
    auto* start = new pf::ViewController(&window);
    new pf::Label(QRectF(20, 200, 280, 40), start->view());
    window.setRootViewController(start);
    window.makeKeyAndVisible();
    idle(500);
    if (mode == "enterprise-news") return enterpriseNews(window, site);
    if (mode == "sites") return sites(window, site);

    const double idleMiB = residentMiB();
    Readied readied;
    if (prepared) {
        pf::WebView::prepare();
        readied = readWhileReadying();
    }
    const double readiedMiB = residentMiB();
    const Opened first = openWebPage(window, url);
    const double firstMiB = residentMiB();
    idle(500);
    const Opened later = openWebPage(window, url);

    const char* modeText = prepared ? "on demand: readied when the offering page appeared" : "cold";
    std::printf("first web page (%s): tap to content %lld ms (target <= %.0f ms on demand), longest freeze %lld ms "
                "(target <= %.0f ms)%s\n",
                modeText, static_cast<long long>(first.toContentMs), kPageTarget * 1000,
                static_cast<long long>(first.freezeMs), kFreezeTarget * 1000, first.ok ? "" : " (the page failed)");
    std::printf("  a later web page: tap to content %lld ms, longest freeze %lld ms\n",
                static_cast<long long>(later.toContentMs), static_cast<long long>(later.freezeMs));
    if (prepared) printReadying(readied);
    std::printf("  memory with browser processes: %.1f MiB idle, %.1f MiB readied before the tap, %.1f MiB with the "
                "first page\n",
                idleMiB, prepared ? readiedMiB : idleMiB, firstMiB);
    return 0;
}
