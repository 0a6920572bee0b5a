#pragma once
#include <functional>
#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include "AccountService.h"
#include "FailureReply.h"
#include "QXRequestDelegate.h"
#include "QxTest.h"
#include "ServiceApplicationService.h"
#include "ServiceDouble.h"
#include "ViewController.h"

namespace pf {
class Label;
} // namespace pf

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

// Records what reaches a request listener: "begin", "success:<text>", "failed:<code>".
class Recorder : public QObject, public QXRequestDelegate {
public:
    void BeginRequest() override { calls << QStringLiteral("begin"); }
    void SuccessRequest(const QByteArray& data) override { calls << QStringLiteral("success:") + QString::fromUtf8(data); }
    void FailedRequest(const QString& error) override { calls << QStringLiteral("failed:") + error; }
    QStringList calls;
};

// The label shows its whole text: its frame is as high as the text takes at its width, on
// as many lines as it needs, so that no line is left out or cut with an ellipsis.
::testing::AssertionResult shownWhole(const pf::Label* label);
// The shown views beside `view` (under the same parent) whose frames overlap its own, by
// name; `beneath` names those it is meant to lie over.
QStringList overlapping(const QWidget* view, const QStringList& beneath);

// External tools as independent oracles.
namespace tool {
// Runs a program with the input on stdin; its stdout (trimmed), or "<failed: …>".
QString run(const QString& program, const QStringList& args, const QByteArray& input = {});
QString md5sum(const QByteArray& bytes);
// The plain text of Base64 DES-CBC cipher text, deciphered by openssl.
QString openSslDecipher(const QByteArray& base64, const QByteArray& key, const QByteArray& iv);
bool xmlWellFormed(const QByteArray& xml);
QString xpath(const QByteArray& xml, const QString& expression);
} // namespace tool

// The account and service-application doubles on loopback, their strings in force, the
// demo account signed in (its key in the application, its row stored).
class ServicesTest : public QxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString await(Recorder& r);
    QString signIn();
    // Signs this account in at the service and in the application (key and account).
    void signInAs(const QString& phone, const QString& password);
    QString logIn(const QString& phone, const QString& password);
    QString decipher(const QByteArray& body) const;
    QString rest(const QString& path) const { return sd::AccountService::kRestPath + path; }
    const sd::Request* last(const QString& pathPrefix) const;

    std::unique_ptr<sd::ServiceDouble> service;
    sd::AccountService* account = nullptr;
    sd::ServiceApplicationService* busi = nullptr;
    QString sessionKey;
};

// The ways a submission's answer is lost: each failure kind after the service filed it
// ("filed") or without it reaching the service, and a connection never made.
struct LostSubmission {
    std::string name;
    std::optional<sd::Failure> failure; // none: the connection is refused (or closed)
    bool filed = false;
    bool closed = false; // the connection closed once the service acted
    // What comes instead of the filed submission's answer.
    sd::Reply instead() const { return closed ? sd::Reply::closeConnection() : sd::failureReply(*failure); }
};
QList<LostSubmission> lostSubmissions();
// lostSubmissions(), and the connection closed after the service filed it.
QList<LostSubmission> lostAnswers();

// The pages on the application's window, registered in the hub; hub calls recorded.
class ServicePagesTest : public ServicesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class Page> Page* open(const char* identifier) {
        showPage(identifier);
        auto* page = qobject_cast<Page*>(rootPage());
        EXPECT_TRUE(page) << identifier;
        return page;
    }
    void showPage(const char* identifier);
    static pf::ViewController* rootPage();
    // The topmost presented page of the root page (or the root).
    static pf::ViewController* topPage();
    bool awaitIdle(pf::ViewController* page);
    static void fill(const char* field, const QString& text);
    // Opens the picker of a choice button and confirms the row.
    void choose(const char* button, int row);
    // Requests after the first one to `pathPrefix` meet a port nobody listens on (a refused
    // connection) until connectAgain().
    void refuseConnectionsAfter(const QString& pathPrefix);
    void connectAgain();
    // The application killed and started anew on the same home: new pages, the user
    // defaults read back from the file, the same session and account. `whileDown` runs
    // between the two, when nothing of the application is alive.
    void killAndRestartApplication(const std::function<void()>& whileDown = {});
    static QString alertsText();
    // The folder of the home where open submissions are kept.
    static QString openSubmissionStore();
    static void closeAlerts();

    // Pages registered in the hub, a window shown.
    void startApplication();

    QStringList hubCalls;
    int loginPagesShown = 0; // by the session-expiry road
};
