#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include "QXRequestDelegate.h"

// A listener made for one source of requests, so that what it hears is read as the answer
// of that source (and, made per request, of that request), never by a kind noted since.
// Dies with its parent; an unset handler ignores its call.
//
//   auto* heard = new QXRequestListener(userDao);
//   heard->succeeded = [this](const QByteArray& reply) { bindingsAnswered(reply); };
//   userDao->setDelegate(heard);
class QXRequestListener : public QObject, public QXRequestDelegate {
    Q_OBJECT
public:
    explicit QXRequestListener(QObject* parent = nullptr) : QObject(parent) {}

    std::function<void()> began;
    std::function<void(const QByteArray&)> succeeded;
    std::function<void(const QString&)> failedWith;

    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
};
