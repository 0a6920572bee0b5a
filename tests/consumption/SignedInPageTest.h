#pragma once
#include <QStringList>
#include <memory>
#include "AccountService.h"
#include "ConsumptionService.h"
#include "QxTest.h"
#include "ServiceDouble.h"

namespace pf {
class ViewController;
}

// Pages of a signed-in demo account against the account and consumption doubles on
// loopback: the session key in the application, the account row stored, the pages of
// consumption and purchase registered in the hub, the application's window shown. A
// session that ends counts as one showing of the login page.
class SignedInPageTest : public QxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class Page> Page* open(const char* identifier) {
        showPage(identifier);
        auto* page = qobject_cast<Page*>(rootPage());
        EXPECT_TRUE(page) << identifier << " is not shown";
        return page;
    }
    void showPage(const char* identifier);
    // A new key window, so that the next page shown appears anew.
    static void freshWindow();
    static pf::ViewController* rootPage();
    // Lets the requests in flight end and the replies be handled.
    void settle();
    // Requests that reached the double on a path below the REST base, as "METHOD path".
    QStringList requestLines(const QString& pathPrefix = QString()) const;
    void clearRequests() { service->clearRequests(); }
    // Every request to the path (below the REST base) is answered with `reply`.
    void script(const QByteArray& method, const QString& path, const sd::Reply& reply) {
        service->script(method, sd::AccountService::kRestPath + path, reply);
    }
    static QByteArray word(const char* result) {
        return QByteArray("<response><result>") + result + "</result></response>";
    }
    static QString alertsText();

    std::unique_ptr<sd::ServiceDouble> service;
    sd::AccountService* account = nullptr;
    sd::ConsumptionService* consumption = nullptr;
    QString sessionKey;
    int loginPagesShown = 0;
};
