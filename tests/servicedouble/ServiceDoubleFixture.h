#pragma once
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include "QxTest.h"
#include "ServiceDouble.h"

// A listening double and a plain client to send it requests as they go on the wire.
class ServiceDoubleTest : public QxTest {
protected:
    void SetUp() override { QxTest::SetUp(); ASSERT_TRUE(service.listen()); }
    QNetworkReply* send(const QByteArray& method, const QString& path, const QByteArray& body = {},
                        const sd::HeaderList& headers = {}) {
        QNetworkRequest req(QUrl(service.baseUrl() + path));
        for (const auto& h : headers) req.setRawHeader(h.first, h.second);
        return nam.sendCustomRequest(req, method, body);
    }
    QNetworkReply* finished(QNetworkReply* r) {
        EXPECT_TRUE(waitUntil([r] { return r->isFinished(); }));
        return r;
    }
    sd::ServiceDouble service;
    QNetworkAccessManager nam;
};
