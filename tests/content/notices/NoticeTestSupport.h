#pragma once
#include <QObject>
#include <QStringList>
#include <memory>
#include <ostream>
#include "AccountService.h"
#include "NoticeService.h"
#include "QXRequestDelegate.h"
#include "QxTest.h"
#include "ServiceDouble.h"

class QXPowerOffViewController;
namespace pf {
class ViewController;
} // namespace pf

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

// Records what reaches a request listener: "begin", "success", "failed:<code>".
class NoticeRecorder : public QObject, public QXRequestDelegate {
public:
    void BeginRequest() override { calls << QStringLiteral("begin"); }
    void SuccessRequest(const QByteArray&) override { calls << QStringLiteral("success"); }
    void FailedRequest(const QString& error) override { calls << QStringLiteral("failed:") + error; }
    QStringList calls;
};

// The account, site and notice doubles on loopback; the demo account signed in with its
// bound numbers stored (or a guest); the pages registered on the application's window.
class NoticePageTest : public QxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void signIn();
    void beGuest();
    // Opens a new notices page and lets its opening exchanges end.
    QXPowerOffViewController* openPage();
    void settle(pf::ViewController* page);
    void tapTab(int tab);
    QString rest(const QString& path) const { return sd::AccountService::kRestPath + path; }
    QList<sd::Request> sent(const QString& path) const { return service->requestsTo(rest(path)); }
    static QStringList ids(const QList<QHash<QString, QString>>& entries);
    // The notice ids of the rows in sight, in order.
    QStringList rowIds(QXPowerOffViewController* page) const;
    static pf::ViewController* topPage();
    static QString alertsText();

    std::unique_ptr<sd::ServiceDouble> service;
    sd::AccountService* account = nullptr;
    sd::NoticeService* notices = nullptr;
    QString sessionKey;
    int loginPagesShown = 0; // by the session-expiry road
};
