#include <functional>
#include "AppDelegate.h"
#include "FailureReply.h"
#include "FaultTestSupport.h"
#include "QXAddNewFaultViewController.h"
#include "QXBusiAcceotViewController.h"
#include "QXBusiList2ViewController.h"
#include "QXFaultRepairViewController.h"
#include "QXLoadRetry.h"
#include "QXQxUserDAO.h"

// "sessionisold" on the pages of service applications and fault reports ends the session
// by the full expiry: one logout request, the local wipe, the login page. Nothing offers a
// retry that could never work, and nothing blames the network.
class ServicesSessionExpiryTest : public FaultPagesTest {
protected:
    // A fresh sign-in: the key in the application, the account row stored.
    void signInAgain() {
        sessionKey = signIn();
        AppDelegate::App()->setSessionKey(sessionKey);
        QXQxUser user;
        user.setUSER_PHONE(sd::AccountService::kDemoPhone);
        ASSERT_TRUE(QXQxUserDAO().insertObject(user));
        loginPagesShown = 0;
        service->clearRequests();
    }
    int logouts() const { return int(service->requestsTo(rest("logout")).size()); }
};

TEST_F(ServicesSessionExpiryTest, EveryPageTakesTheOneRoadToTheLoginPage) {
    const struct { const char* name; std::function<void()> expire; std::function<void()> act; } cases[] = {
        {"fault list", [this] { faults->fail(sd::FaultService::Call::List, "sessionisold"); },
         [this] { showPage(QXFaultRepairViewController::kIdentifier); }},
        {"application list", [this] { busi->setForcedResult("sessionisold"); },
         [this] { showPage(QXBusiList2ViewController::kIdentifier); }},
        {"application form's code tables", [this] { busi->setForcedResult("sessionisold"); },
         [this] { showPage(QXBusiAcceotViewController::kIdentifier); }},
        {"fault form's city list",
         [this] { service->script("GET", rest("business/addr/02/990000"), sd::resultWord("sessionisold"), 1); },
         [this] {
             showPage(QXAddNewFaultViewController::kIdentifier);
             ASSERT_TRUE(awaitIdle(rootPage()));
             ASSERT_TRUE(ui::tap("btn_chosecity"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInAgain();
        c.expire();
        c.act();
        ASSERT_TRUE(waitUntil([this] { return loginPagesShown > 0; }));
        runUntilIdle();
        EXPECT_EQ(loginPagesShown, 1);
        EXPECT_EQ(logouts(), 1);
        EXPECT_TRUE(ui::alerts().isEmpty()) << alertsText().toStdString();
        EXPECT_FALSE(QXLoadRetry::isCovered(rootPage()->view()));
        EXPECT_TRUE(AppDelegate::App()->sessionKey().isEmpty());
        EXPECT_TRUE(QXQxUserDAO().resultSet().isEmpty());
        faults->clearFailures();
        busi->setForcedResult(QString());
    }
}
