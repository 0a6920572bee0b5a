#pragma once
#include "RefusedPort.h"
#include <QNetworkAccessManager>
#include <QStringList>
#include <QTcpServer>
#include <memory>
#include "AlertView.h"
#include "InFlightNetworkAccessManager.h"
#include "QXNetwork.h"
#include "QXRequestDelegate.h"
#include "QxTest.h"
#include "ServiceDouble.h"
#include "Strings.h"

// A test with the service double on loopback, its deployment strings in the strings table
// and a network access manager of its own.
class NetFixture : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        ASSERT_TRUE(service.listen());
        sd::installDemo(service);
        useDeploymentStrings(service);
        nam = std::make_unique<pf::InFlightNetworkAccessManager>();
        QXNetwork::setManager(nam.get());
    }
    void TearDown() override {
        runUntilIdle(); // finished transfers go before their manager
        QXNetwork::setManager(nullptr);
        nam.reset();
        QxTest::TearDown();
    }
    // A loopback port nobody listens on.
    static quint16 refusedPort() { return RefusedPort::any(); }
    QString url(const QString& path) const { return service.baseUrl() + path; }

    sd::ServiceDouble service;
    std::unique_ptr<pf::InFlightNetworkAccessManager> nam;
};

// Records what a request layer tells its delegate, in order: "begin", "success:<body>",
// "failed:<code>"; and whether an alert was on screen when it heard a failure.
class RecordingDelegate : public QObject, public QXRequestDelegate {
public:
    explicit RecordingDelegate(std::shared_ptr<QStringList> log = std::make_shared<QStringList>()) : events(std::move(log)) {}
    void BeginRequest() override { events->append("begin"); }
    void SuccessRequest(const QByteArray& data) override { events->append("success:" + QString::fromUtf8(data)); }
    void FailedRequest(const QString& error) override {
        alertShownAtFailure = !pf::AlertView::visibleAlerts().isEmpty();
        events->append("failed:" + error);
    }
    bool done() const { return events->size() >= 2 && events->last() != "begin"; }

    std::shared_ptr<QStringList> events;
    bool alertShownAtFailure = false;
};
