/*
 * Test support for the services suite, built around a local service double and the application's
 * pages. ServicesTest starts the double, installs the account and service-application services,
 * signs the demo account in and stores its user row. ServicePagesTest then registers the pages on
 * a window and records hub changes and login-page calls. The free helpers check label layout and
 * sibling overlap, and they run external tools (md5sum, openssl, xmllint) as checks independent of
 * the application's own code. The lostSubmissions tables list every way a submission's answer can
 * be lost, for table-driven tests.
 */
#include "ServicesTestSupport.h"
#include "RefusedPort.h"
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QUrl>
#include <memory>
#include "QXNetRequest.h"
#include "Strings.h"
#include "AlertView.h"
#include "AppDelegate.h"
#include "QXBaseDAO.h"
#include "QXQxUser.h"
#include "QXQxUserDAO.h"
#include "QXServicePages.h"
#include "QXSessionExpiry.h"
#include "QXWaitingOverlay.h"
#include "ServiceCipher.h"
#include "TextField.h"
#include "HomeFile.h"
#include "Label.h"
#include "View.h"
#include "ViewFrame.h"
#include <QFontMetricsF>
#include <cmath>
#include "Paths.h"
#include "UserDefaults.h"
#include "ViewController.h"
#include "Window.h"

::testing::AssertionResult shownWhole(const pf::Label* label) {
    // A probe label with unlimited lines, set to the same font and width, gives the height the
    // full text needs.
    if (!label) return ::testing::AssertionFailure() << "no label";
    pf::Label probe;
    probe.setFont(label->font());
    probe.setNumberOfLines(0);
    probe.setText(label->text());
    const QSizeF needed = probe.sizeThatFits(QSizeF(pf::width(label), 0));
    const QRectF frame = pf::frame(label);
    // With a line limit, the needed height must fit in that many line spacings, rounded up: 2
    // lines at 17.5 points allow 35.
    const bool lines = label->numberOfLines() == 0 ||
                       needed.height() <= std::ceil(QFontMetricsF(label->font()).lineSpacing() * label->numberOfLines());
    if (pf::isShown(label) && lines && needed.height() <= frame.height()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << label->objectName().toStdString() << " \"" << label->text().toStdString()
                                         << "\" needs " << needed.height() << " points at width " << frame.width()
                                         << ", has " << frame.height() << " in at most " << label->numberOfLines()
                                         << " lines" << (pf::isShown(label) ? "" : ", hidden");
}

QStringList overlapping(const QWidget* view, const QStringList& beneath) {
    QStringList out;
    // Only siblings under the same parent are compared; the view itself, hidden views and the
    // names in `beneath` are skipped.
    for (const QWidget* other : pf::subviews(view->parentWidget()))
        if (other != view && pf::isShown(other) && !beneath.contains(other->objectName()) &&
            pf::frame(other).intersects(pf::frame(view)))
            out << other->objectName();
    return out;
}

namespace tool {
QString run(const QString& program, const QStringList& args, const QByteArray& input) {
    QProcess p;
    p.start(program, args);
    // Every failure returns a string starting "<failed", which xmlWellFormed tests for.
    if (!p.waitForStarted(QxTest::kHangLimitMs)) return QStringLiteral("<failed: no %1>").arg(program);
    p.write(input);
    // Closing stdin gives the tool end of input; without it a tool reading stdin would wait until
    // the hang limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(QxTest::kHangLimitMs)) return QStringLiteral("<failed: timeout>");
    if (p.exitCode() != 0) return QStringLiteral("<failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// md5sum prints the digest and then a file name, so only the first space-separated field is kept.
QString md5sum(const QByteArray& bytes) { return run(QStringLiteral("md5sum"), {}, bytes).section(QLatin1Char(' '), 0, 0); }

QString openSslDecipher(const QByteArray& base64, const QByteArray& key, const QByteArray& iv) {
    // DES sits in OpenSSL's legacy provider, so both providers are loaded; key and IV go as hex,
    // and -a -A reads one-line Base64.
    return run(QStringLiteral("openssl"),
               {"enc", "-d", "-des-cbc", "-provider", "legacy", "-provider", "default", "-a", "-A", "-K",
                QString::fromLatin1(key.toHex()), "-iv", QString::fromLatin1(iv.toHex())},
               base64 + "\n");
}

bool xmlWellFormed(const QByteArray& xml) {
    return !run(QStringLiteral("xmllint"), {"--noout", "-"}, xml).startsWith(QLatin1String("<failed"));
}

QString xpath(const QByteArray& xml, const QString& expression) {
    return run(QStringLiteral("xmllint"), {"--xpath", expression, "-"}, xml);
}
} // namespace tool

void ServicesTest::SetUp() {
    QxTest::SetUp();
    AppDelegate::resetApp();
    service = std::make_unique<sd::ServiceDouble>();
    // Port 0 lets the system choose a free port.
    ASSERT_TRUE(service->listen(0));
    account = sd::installAccountService(*service);
    busi = sd::installServiceApplicationService(*service);
    // The services are installed before their strings are put in force, and sign-in comes after
    // both.
    useDeploymentStrings(*service);
    sessionKey = signIn();
    AppDelegate::App()->setSessionKey(sessionKey);
    QXQxUser user;
    user.setUSER_PHONE(sd::AccountService::kDemoPhone);
    ASSERT_TRUE(QXQxUserDAO().insertObject(user));
    // Sign-in and row-insert requests are cleared, so each test sees only its own traffic.
    service->clearRequests();
}

void ServicesTest::TearDown() {
    // Pending events are drained before the double is destroyed, so no reply is left aimed at a
    // dead server.
    runUntilIdle();
    service.reset();
    AppDelegate::resetApp();
    QxTest::TearDown();
}

QString ServicesTest::await(Recorder& r) {
    const qsizetype before = r.calls.size();
    // The wait ends only when a call newer than "begin" arrives; on a timeout the EXPECT fails and
    // the last call so far, or empty, is returned.
    EXPECT_TRUE(waitUntil([&] { return r.calls.size() > before && r.calls.last() != QLatin1String("begin"); }));
    return r.calls.isEmpty() ? QString() : r.calls.last();
}

QString ServicesTest::signIn() { return logIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword); }

void ServicesTest::signInAs(const QString& phone, const QString& password) {
    sessionKey = logIn(phone, password);
    AppDelegate::App()->setSessionKey(sessionKey);
    AppDelegate::App()->setCurrentlogionAccount(phone);
}

QString ServicesTest::logIn(const QString& phone, const QString& password) {
    QXQxUserDAO dao;
    // The DAO and Recorder live on the stack; await blocks until the answer comes, so both outlive
    // the request.
    Recorder r;
    dao.setDelegate(&r);
    QXQxUser user;
    user.setUSER_PHONE(phone);
    user.setUSER_PASSWORD(password);
    dao.RequestQXUserN(user);
    await(r);
    // The key is taken from the double's record for the phone, not parsed from the reply.
    return account->sessionKeyOf(phone);
}

QString ServicesTest::decipher(const QByteArray& body) const {
    const auto plain = sd::ServiceCipher::decryptBase64(account->cipherKey(), account->cipherIv(), body);
    // The double's key and IV are used; cipher text that cannot be decrypted returns a marker
    // instead of failing.
    return plain ? QString::fromUtf8(*plain) : QStringLiteral("<undecipherable>");
}

const sd::Request* ServicesTest::last(const QString& pathPrefix) const {
    const QList<sd::Request>& all = service->requests();
    // The newest request is checked first; the prefix is placed under the REST path by rest().
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->path.startsWith(rest(pathPrefix))) return &*it;
    return nullptr;
}

void ServicePagesTest::SetUp() {
    ServicesTest::SetUp();
    startApplication();
}

void ServicePagesTest::killAndRestartApplication(const std::function<void()>& whileDown) {
    // The account is read before resetApp clears it, then restored before the pages start again.
    const QString account = AppDelegate::App()->currentlogionAccount();
    closeAlerts();
    AppDelegate::resetApp();
    pf::UserDefaults::reset();
    runUntilIdle();
    // whileDown runs after the reset and the defaults reset, when no page or default of the old
    // run is live.
    if (whileDown) whileDown();
    pf::HomeFile::forgetRunState();
    AppDelegate::App()->setSessionKey(sessionKey);
    AppDelegate::App()->setCurrentlogionAccount(account);
    startApplication();
}

void ServicePagesTest::startApplication() {
    QXBaseDAO::installLogOutWipe();
    AppDelegate* app = AppDelegate::App();
    QXServicePages::registerPages(app->hub());
    QObject::connect(&app->hub(), &QXPageHub::viewChangeRequested, &app->hub(),
                     [this](const QString& identifier) { hubCalls << identifier; });
    app->setWindow(new pf::Window());
    app->window()->makeKeyAndVisible();
    // Login pages from session expiry are counted instead of shown; TearDown removes this hook,
    // since it captures this.
    QXSessionExpiry::setShowLoginPage([this](const QXSessionExpiry::LoginPage&) { ++loginPagesShown; });
}

void ServicePagesTest::TearDown() {
    QXSessionExpiry::setShowLoginPage({});
    closeAlerts();
    ServicesTest::TearDown();
}

void ServicePagesTest::showPage(const char* identifier) {
    AppDelegate::App()->viewChange(QString::fromLatin1(identifier), {}, false, {}, {}, 0, nullptr);
}

pf::ViewController* ServicePagesTest::rootPage() {
    pf::Window* window = AppDelegate::App()->window();
    return window ? window->rootViewController() : nullptr;
}

pf::ViewController* ServicePagesTest::topPage() {
    pf::ViewController* page = rootPage();
    while (page && page->presentedViewController()) page = page->presentedViewController();
    return page;
}

bool ServicePagesTest::awaitIdle(pf::ViewController* page) {
    // A page that closed itself meanwhile is done too.
    QPointer<pf::ViewController> guard(page);
    const bool done =
        awaitApplication() && waitUntil([guard] { return !guard || !QXWaitingOverlay::isShown(guard->view()); });
    runUntilIdle();
    return done;
}

void ServicePagesTest::fill(const char* name, const QString& text) {
    auto* field = ui::find<pf::TextField>(QString::fromLatin1(name));
    ASSERT_TRUE(field) << name;
    // The field is always cleared, so empty text leaves it empty.
    field->clear();
    if (!text.isEmpty()) {
        ASSERT_TRUE(ui::type(field, text));
    }
}

void ServicePagesTest::choose(const char* button, int row) {
    ASSERT_TRUE(ui::tap(QString::fromLatin1(button))) << button;
    // A negative row confirms whatever row the picker already shows.
    if (row >= 0) {
        ASSERT_TRUE(ui::pickRow(row)) << button << " row " << row;
    }
    ASSERT_TRUE(ui::tap(QStringLiteral("btn_picker_ok")));
    ASSERT_TRUE(awaitIdle(topPage()));
}

QString ServicePagesTest::openSubmissionStore() { return pf::Paths::dataDirectory() + "/OpenSubmissions"; }

QString ServicePagesTest::alertsText() { return ui::alerts().join(QStringLiteral(" / ")); }

void ServicePagesTest::closeAlerts() { pf::AlertView::dismissAll(); }

void ServicePagesTest::refuseConnectionsAfter(const QString& pathPrefix) {
    QUrl closed(service->deploymentStrings().value(QXNetRequest::kDefaultRestBase));
    closed.setPort(RefusedPort::any());
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(service.get(), &sd::ServiceDouble::requestReceived, [=](const sd::Request& r) {
        if (!r.path.startsWith(pathPrefix)) return;
        QObject::disconnect(*connection);
        pf::Strings::setOverride(QXNetRequest::kDefaultRestBase, closed.toString());
    });
}

void ServicePagesTest::connectAgain() {
    // The base URL is restored from the double's own deployment strings.
    pf::Strings::setOverride(QXNetRequest::kDefaultRestBase, service->deploymentStrings().value(QXNetRequest::kDefaultRestBase));
}

QList<LostSubmission> lostSubmissions() {
    QList<LostSubmission> out;
    for (sd::Failure f : sd::allFailures())
        for (bool filed : {true, false})
            out.append({std::string(filed ? "filed, answer lost: " : "not filed: ") + sd::failureName(f), f, filed});
    out.append({"refused connection", std::nullopt, false});
    return out;
}

QList<LostSubmission> lostAnswers() {
    QList<LostSubmission> out = lostSubmissions();
    // Only this case sets closed, so instead() gives a closed connection for it.
    out.append({"filed, connection closed", std::nullopt, true, true});
    return out;
}
