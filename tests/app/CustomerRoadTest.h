#pragma once
#include <QWidget>
#include "AccountService.h"
#include "AppTestSupport.h"
#include "FaultService.h"
#include "LoadingViewController.h"
#include "LoginViewController.h"
#include "QXFaultRepairViewController.h"
#include "RootViewController.h"
#include "TabBar.h"
#include "TabBarButton.h"
#include "TabBarController.h"
#include "TextField.h"
#include "UserDefaults.h"
#include "View.h"

// The customer's road from the start page against the demo double: the start page, the
// login page, the shell and the pages its tiles open, touched as a customer does.
class CustomerRoadTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        pf::UserDefaults::standard().setBool(true, "firstLaunch");
        faults = service->findChild<sd::FaultService*>();
        ASSERT_TRUE(faults);
    }
    // The start page, then the login page.
    void start() {
        LoadingViewController* page = launch({});
        ASSERT_TRUE(waitForContent(page));
        advance(3.5);
        ASSERT_TRUE(qobject_cast<LoginViewController*>(root()));
    }
    void signIn(const QString& phone, const QString& password) {
        ASSERT_TRUE(qobject_cast<LoginViewController*>(root()));
        auto* account = ui::find<pf::TextField>("tf_useraccount");
        ASSERT_TRUE(account);
        account->clear();
        ASSERT_TRUE(ui::type(account, phone));
        ASSERT_TRUE(ui::type("tf_userpwd", password));
        ASSERT_TRUE(ui::tap("btn_logon"));
        ASSERT_TRUE(waitUntil([] { return qobject_cast<RootViewController*>(root()) != nullptr; }));
        idle();
    }
    // Lets the requests of what is shown end (their overlays go).
    void idle() {
        EXPECT_TRUE(awaitApplication() && waitUntil([] {
            for (QWidget* overlay : ui::window()->findChildren<QWidget*>("requestOverlay"))
                if (pf::isShown(overlay)) return false;
            return true;
        }));
        runUntilIdle();
    }
    // The one view of that name a customer sees (several tab pages have one).
    static QWidget* shown(const QString& name) {
        for (QWidget* v : ui::window()->findChildren<QWidget*>(name))
            if (pf::isShown(v)) return v;
        ADD_FAILURE() << "no visible " << name.toStdString();
        return nullptr;
    }
    // A tab of the shell ("我的用电" unless said) and one of its tiles.
    template <class Page> Page* openTile(const char* tile, int tab = 1) {
        auto* shell = qobject_cast<RootViewController*>(root());
        EXPECT_TRUE(shell);
        if (!shell) return nullptr;
        EXPECT_TRUE(ui::tap(shell->rootTabBarController()->tabBar()->button(tab)));
        EXPECT_TRUE(ui::tap(shown(QString::fromLatin1(tile))));
        idle();
        return qobject_cast<Page*>(root());
    }
    void logOutThroughTheMenu() {
        ASSERT_TRUE(ui::tap(shown("leftBarButton")));
        runUntilIdle();
        ASSERT_TRUE(ui::tap(shown("logOut")));
        idle();
    }
    QXFaultRepairViewController* faultList() { return openTile<QXFaultRepairViewController>("btn__faultrepair"); }
    // The header's back button.
    void back() {
        ASSERT_TRUE(ui::tap(shown("leftButton")));
        idle();
    }

    sd::FaultService* faults = nullptr;
};

