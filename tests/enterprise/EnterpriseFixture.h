#pragma once
#include <QJsonObject>
#include <QNetworkReply>
#include <memory>
#include "AppDelegate.h"
#include "BarButtonItem.h"
#include "EnterpriseService.h"
#include "MainVC.h"
#include "MineVC.h"
#include "QXUserDefault.h"
#include "QxTest.h"
#include "ServiceDouble.h"
#include "ViewController.h"
#include "Window.h"

namespace sd { void installDemo(ServiceDouble& service); }

// The enterprise pages against the double's demo enterprise customers: the demo phone in
// the enterprise session, a plain root page on a key window to present the shell from.
class EnterpriseFixture : public QxTest {
protected:
    static constexpr const char* kPhone = "13800138000";

    void SetUp() override {
        QxTest::SetUp();
        forgetRegistrations();
        ASSERT_TRUE(service.listen(0));
        sd::installDemo(service);
        useDeploymentStrings(service);
        session().resetForTesting();
        session().setPhone(kPhone);
        window = std::make_unique<pf::Window>();
        root = new pf::ViewController;
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // The window does not own its root page: the root goes first, and with it every page
        // presented over it and their transfers, so none answers during the next test.
        delete root;
        root = nullptr;
        runUntilIdle();
        window.reset();
        forgetRegistrations();
        pf::BarButtonItem::resetAppearance();
        QxTest::TearDown();
    }
    static QXUserDefault& session() { return QXUserDefault::sharedQXUserDefault(); }
    // What a test registers as the application does at start-up (the sub-page makers, the
    // application object with its hub) lasts only for that test.
    static void forgetRegistrations() {
        MineVC::setAboutPageMaker({});
        MainVC::setBillPageMaker({});
        AppDelegate::resetApp();
    }

    // The data of every enterprise request to `path`, oldest first.
    QList<QJsonObject> sent(const QString& path) const {
        QList<QJsonObject> out;
        for (const sd::Request& r : service.requestsTo(QString(sd::kEnterprisePath) + path))
            if (const auto e = sd::readEnterpriseEnvelope(r)) out.append(e->data.toObject());
        return out;
    }

    // Every transfer `owner` started has ended.
    static bool transfersEnded(const QObject* owner) {
        for (const QNetworkReply* r : owner->findChildren<QNetworkReply*>())
            if (r->isRunning()) return false;
        return true;
    }

    sd::ServiceDouble service;
    std::unique_ptr<pf::Window> window;
    pf::ViewController* root = nullptr;
};
