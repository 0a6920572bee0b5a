#pragma once
#include <QStringList>
#include "AccountTestSupport.h"
#include "ContentService.h"
#include "ViewController.h"

// The account pages against the doubles: the account and content services on loopback,
// the pages registered in the navigation hub, and the application's window. The hub's
// calls are recorded, also those for rows nobody registered yet (the shell).
class AccountPageTest : public AccountServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the page of a hub row without a transition and returns it.
    template <class Page> Page* open(const char* identifier) {
        showPage(identifier);
        auto* page = qobject_cast<Page*>(rootPage());
        EXPECT_TRUE(page) << identifier << " is not shown";
        return page;
    }
    void showPage(const char* identifier);
    static pf::ViewController* rootPage();
    // Waits until the page's waiting overlay has gone (the request it covered has ended).
    bool awaitReply(pf::ViewController* page);
    // Taps a view of the shown page and waits for the request it starts.
    void tapAndAwait(const char* name);
    // Empties a field and types the text into it as a user does.
    static void fill(const char* field, const QString& text);
    static QString alertsText() { return ui::alerts().join(QStringLiteral(" / ")); }
    static void closeAlerts();
    // The account service's reply to a login, enciphered as the service sends it.
    sd::Reply loginReply(const QByteArray& xml) const;
    static QByteArray word(const char* result) {
        return QByteArray("<response><result>") + result + "</result></response>";
    }

    sd::ContentService* content = nullptr;
    QStringList hubCalls;
    QStringList hubTransitions; // of the calls in `hubCalls`: "push fromLeft 0.4", "none", ...
};
