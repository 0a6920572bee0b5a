#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include "AlertView.h"
#include "AppDelegate.h"
#include "AppLaunch.h"
#include "Animation.h"
#include "Clock.h"
#include "CryptoLibrary.h"
#include "InFlightNetworkAccessManager.h"
#include "Paths.h"
#include "QXCommandRecording.h"
#include "QXNetwork.h"
#include "QuitAtFirstFrame.h"
#include "RuntimeDirectory.h"
#include "ScriptDriver.h"
#include "Strings.h"
#include "Window.h"

namespace {

// Exit statuses: 0 done, 1 the script stopped on an error, 2 bad start-up options.
constexpr int kBadOptions = 2;

// Looks for "--name" or "--name=..." before the command line is parsed.
bool hasOption(int argc, char** argv, const char* name) {
    const size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, n) == 0 && (argv[i][n] == '\0' || argv[i][n] == '=')) return true;
    return false;
}

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int badOptions(const QString& message) {
    std::fprintf(stderr, "qxphone: %s\n", qPrintable(message));
    return kBadOptions;
}

// Runs `then` once, from the event loop, after the watched window's first frame is painted.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QObject* parent, std::function<void()> then) : QObject(parent), then_(std::move(then)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            QTimer::singleShot(0, qApp, std::move(then_));
            then_ = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
};

// The account and keyboard ciphers (single DES, RC4) live in OpenSSL's legacy provider:
// without it nobody can sign in, so the start says so once, plainly.
void checkLegacyCiphers() {
    if (kb::CryptoLibrary::instance()) return;
    std::fprintf(stderr, "qxphone: OpenSSL's legacy provider (RC4, DES) cannot be loaded: sign-in, registration "
                         "and the password keyboard cannot work. Install it (Debian: libssl3, which holds "
                         "ossl-modules/legacy.so) or point OPENSSL_MODULES at its folder.\n");
}

// Debug lines (of every category), and the browser engine's list of its start-up flags,
// are for developers: the console stays quiet unless QXPHONE_DEBUG is set.
// QT_LOGGING_RULES still overrides both ways.
void quietDebugOutput() {
    if (qEnvironmentVariableIsEmpty("QXPHONE_DEBUG"))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nqt.webenginecontext.info=false"));
}

// The application's window and pages, and what waits to be deleted, go before the
// application object: a web page must end before the browser engine, which ends with the
// application object.
void closePages() {
    AppDelegate::resetApp();
    QList<QPointer<pf::Window>> windows;
    for (pf::Window* window : pf::Window::allWindows()) windows << window;
    for (const QPointer<pf::Window>& window : windows) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString resourceDirectory() {
    const QString env = qEnvironmentVariable("QXPHONE_RESOURCES");
    return env.isEmpty() ? QStringLiteral(QXPHONE_RESOURCES_DEFAULT) : env;
}

} // namespace

int main(int argc, char** argv) {
    pf::RuntimeDirectory::provide();
    // Scripted runs are headless unless the caller picked a platform; so is any run
    // without a display.
    const bool scripted = hasOption(argc, argv, "--script");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && (scripted || !hasDisplay()))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The browser engine is loaded later, on the first web page; it needs shared GL contexts
    // asked for before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    quietDebugOutput();
    QApplication app(argc, argv);
    QApplication::setApplicationName("qxphone");

    QCommandLineParser options;
    options.setApplicationDescription("The utility's customer-service phone application.");
    options.addHelpOption();
    options.addOption({"home", "Folder of this run's user defaults, caches and documents.", "DIR"});
    options.addOption({"strings", "Strings table laid over the built-in one.", "FILE"});
    options.addOption({"script", "Drive the application by the script, on a manual clock, then exit.", "FILE"});
    if (!options.parse(app.arguments())) return badOptions(options.errorText());
    if (options.isSet("help")) options.showHelp(0);
    if (!options.positionalArguments().isEmpty())
        return badOptions("unexpected argument " + options.positionalArguments().first());

    if (options.isSet("home")) pf::Paths::setHome(options.value("home"));
    pf::Paths::setResourceDirectory(resourceDirectory());
    if (qEnvironmentVariableIsEmpty("QXPHONE_RESOURCES"))
        pf::Paths::setRenderedArtworkDirectory(QStringLiteral(QXPHONE_ARTWORK_DEFAULT));
    QString stringsError;
    if (options.isSet("strings") && !pf::Strings::loadOverrideFile(options.value("strings"), &stringsError))
        return badOptions("cannot read the strings table " + options.value("strings") +
                          (stringsError.isEmpty() ? QString() : ": " + stringsError));
    const QString script = options.value("script");
    if (options.isSet("script") && !QFileInfo(script).isReadable())
        return badOptions("cannot read the script " + script);

    auto* network = new pf::InFlightNetworkAccessManager(&app);
    QXNetwork::setManager(network);

    std::unique_ptr<pf::ManualClock> clock;
    if (options.isSet("script")) {
        clock = std::make_unique<pf::ManualClock>();
        pf::Clock::install(clock.get());
        pf::Animation::setEnabled(false);
    }

    QXAppLaunch();
    if (!clock) {
        // Loading the cipher provider waits until the start page is on screen. The start-up
        // benchmark (bench/startup.py) ends the run as soon as the first frame is painted.
        pf::Window* window = pf::Window::keyWindow();
        if (window) window->installEventFilter(new AfterFirstFrame(&app, [] { checkLegacyCiphers(); }));
        else checkLegacyCiphers();
        if (window && qEnvironmentVariableIsSet("QXPHONE_QUIT_AT_FIRST_FRAME"))
            window->installEventFilter(new pf::QuitAtFirstFrame(&app));
        const int status = app.exec();
        closePages();
        return status;
    }
    checkLegacyCiphers();

    pf::ScriptDriver driver(*clock);
    // A card reader standing in as an outside program is work in flight like a request.
    driver.setBusyProbe([] { return QXCommandRecording::running() > 0; });
    int status = 0;
    if (!pf::Window::keyWindow()) {
        std::fprintf(stderr, "qxphone: the application made no window\n");
        status = 1;
    } else {
        status = driver.runFile(script);
    }
    pf::AlertView::dismissAll();
    closePages();
    pf::Clock::install(nullptr);
    return status;
}
