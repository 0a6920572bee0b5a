#pragma once
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include "QxTest.h"
#include "ServiceDouble.h"

#include "QXVirtualCardReader.h"
namespace pf { class ViewController; }
namespace sd {
class CardWritingService;
class PurchaseService;
}

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

// The purchase screens against the demo double: the demo account signed in (its session
// key in the application, its account row stored), the purchase pages in the hub, the
// application's window, and a virtual card reader with the demo card whose rate is known.
class PurchaseTest : public QxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs the demo account in at the double and makes it the application's session.
    void signIn();
    // Starts the application anew on the same home (what a restart leaves behind stays).
    void restartApplication();
    template <class Page> Page* open(const char* identifier, const QVariant& params = {}) {
        showPage(identifier, params);
        auto* page = qobject_cast<Page*>(rootPage());
        EXPECT_TRUE(page) << identifier << " is not shown";
        return page;
    }
    void showPage(const char* identifier, const QVariant& params);
    static pf::ViewController* rootPage();
    // Moves the clock in small steps, letting loopback requests end, until `done`.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 120);
    // Until no waiting cover is on the root page (a few steps of the clock at least).
    bool settle(double maxSeconds = 60);
    static bool covered();
    // Taps a card panel button and runs the sequence until the panel is idle again.
    bool run(const char* button, double maxSeconds = 200);
    static QString alertsText() { return ui::alerts().join(QStringLiteral(" / ")); }
    static void closeAlerts();
    QStringList requestLines(const QString& restPath) const;
    // The payment screen's amount field typed anew.
    static void typeAmount(const QString& text);

    std::unique_ptr<sd::ServiceDouble> service;
    std::unique_ptr<QXVirtualCardReader> reader;
    sd::PurchaseService* purchases = nullptr;
    sd::CardWritingService* cards = nullptr;
    QString sessionKey;
    QStringList hubCalls;

    static inline const QString kPostpaid = QStringLiteral("0101234567");
    static inline const QString kCardMeter = QStringLiteral("0109876543");
};
