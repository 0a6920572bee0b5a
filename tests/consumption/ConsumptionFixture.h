#pragma once
#include <QNetworkAccessManager>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include "ConsumptionService.h"
#include "InFlightNetworkAccessManager.h"
#include "QXNetRequest.h"
#include "QXNetwork.h"
#include "QXRequestDelegate.h"
#include "QxTest.h"
#include "ServiceDouble.h"
#include "Strings.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// What a cache tells its listener, in order: "begin", "success:<text>" ("success:nil"
// for no data), "failed:<code>".
class CacheListener : public QObject, public QXRequestDelegate {
public:
    void BeginRequest() override { events << QStringLiteral("begin"); }
    void SuccessRequest(const QByteArray& data) override {
        events << (data.isNull() ? QStringLiteral("success:nil") : QStringLiteral("success:") + QString::fromUtf8(data));
    }
    void FailedRequest(const QString& error) override { events << QStringLiteral("failed:") + error; }
    bool answered() const { return !events.isEmpty() && events.last() != QLatin1String("begin"); }
    QString last() const { return events.isEmpty() ? QString() : events.last(); }
    QStringList events;
};

// The balance and history routes of the service double on loopback, following the test clock.
class ConsumptionFixture : public QxTest {
protected:
    static inline const QString kPostpaid = QStringLiteral("0101234567");
    static inline const QString kCardMeter = QStringLiteral("0109876543");
    static inline const QString kKey = QStringLiteral("k-123");

    void SetUp() override {
        QxTest::SetUp();
        ASSERT_TRUE(service.listen());
        consumption = sd::installConsumptionService(service);
        pf::Strings::setOverride(QString::fromLatin1(QXNetRequest::kDefaultRestBase),
                                 service.baseUrl() + QStringLiteral("/appv2/services/rest/"));
        nam = std::make_unique<pf::InFlightNetworkAccessManager>();
        QXNetwork::setManager(nam.get());
    }
    void TearDown() override {
        runUntilIdle();
        QXNetwork::setManager(nullptr);
        nam.reset();
        QxTest::TearDown();
    }

    // Makes a call and waits for the listener's answer to it.
    QString ask(CacheListener& l, const std::function<void()>& call) {
        l.events.clear();
        call();
        EXPECT_TRUE(waitUntil([&] { return l.answered(); })) << l.events.join(QLatin1Char(' ')).toStdString();
        return l.last();
    }
    // The same, with every request to the path answered by `reply` meanwhile (a closed
    // connection may be retried by the network layer, so the script stays for the call).
    QString askScripted(CacheListener& l, const QByteArray& method, const QString& path, const sd::Reply& reply,
                        const std::function<void()>& call) {
        service.clearScripts();
        service.script(method, path, reply);
        const QString answer = ask(l, call);
        service.clearScripts();
        return answer;
    }
    const sd::Request& lastRequest() const { return *service.lastRequest(); }
    QString header(const char* name) const { return QString::fromUtf8(lastRequest().header(name)); }
    // A register of the demo customer as the service sends it ("%.2f" of hundredths).
    static QString kwh(qint64 hundredths) { return QString::asprintf("%.2f", double(hundredths) / 100.0); }

    sd::ServiceDouble service;
    sd::ConsumptionService* consumption = nullptr;
    std::unique_ptr<pf::InFlightNetworkAccessManager> nam;
};
