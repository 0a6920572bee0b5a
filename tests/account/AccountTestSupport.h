#pragma once
#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <memory>
#include <ostream>
#include "AccountService.h"
#include "QXRequestDelegate.h"
#include "QxTest.h"
#include "ServiceDouble.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

// A listener that records what reaches it: "begin", "success:<text>" ("<none>" for no
// data) and "failed:<code>".
class RecordingListener : public QObject, public QXRequestDelegate {
public:
    void BeginRequest() override { calls << QStringLiteral("begin"); }
    void SuccessRequest(const QByteArray& data) override {
        calls << QStringLiteral("success:") + (data.isEmpty() ? QStringLiteral("<none>") : QString::fromUtf8(data));
    }
    void FailedRequest(const QString& error) override { calls << QStringLiteral("failed:") + error; }
    // The answer after "begin", once one came (empty text otherwise).
    QString answer() const;
    QStringList calls;
};

// The account service double on loopback, its deployment strings in the strings table,
// and a fresh session state.
class AccountServiceTest : public QxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Waits for the listener's answer to the request just started.
    QString await(RecordingListener& listener);
    // The names of the request's headers among `names`, in the order they came.
    static QStringList headerOrder(const sd::Request& request, const QStringList& names);
    QString decipher(const QByteArray& base64Text) const;
    QByteArray encipher(const QByteArray& plain) const;
    // Signs the demo account in at the double and returns its session key.
    QString demoSessionKey();
    // The demo account's row in QxUser, as a login stores it.
    void storeDemoAccount();
    QStringList sql(const QString& statement) const;
    QString rest(const QString& path) const { return sd::AccountService::kRestPath + path; }

    std::unique_ptr<sd::ServiceDouble> service;
    sd::AccountService* account = nullptr;
};
