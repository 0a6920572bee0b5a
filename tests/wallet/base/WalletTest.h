#pragma once
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>
#include "QxTest.h"
#include "ServiceDouble.h"
#include "WalletService.h"
#include "WalvexBaseViewController.h"

// A wallet screen that records what its handlers were given.
class ProbeScreen : public WalvexBaseViewController {
public:
    struct Call {
        int code;
        bool failed;
        std::optional<QJsonObject> reply;
        WalvexHttpError error;
    };
    QList<Call> calls;
    using WalvexBaseViewController::requestServer;

protected:
    void resquestSuccess(const std::optional<QJsonObject>& reply) override { calls.append({codeType(), false, reply, {}}); }
    void resquestFail(const WalvexHttpError& error) override { calls.append({codeType(), true, std::nullopt, error}); }
};

// The wallet double on loopback, the application pointed at it, a fresh session entity.
class WalletTest : public QxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the event loop until `screen` has `count` calls.
    bool waitCalls(const ProbeScreen& screen, int count);
    // The merged reply of one request sent by a fresh screen (nothing: failure or unread).
    std::optional<QJsonObject> call(const WalvexParams& params, const QString& path);
    // querydata, then the password sealed (type 92) for the key and time string it gave.
    QString sealedPassword(const QString& password);
    // Runs python3 with `script`, feeding `input`; its standard output.
    static QString python(const QString& script, const QString& input);

    sd::ServiceDouble service;
    sd::WalletService* wallet = nullptr;
};
