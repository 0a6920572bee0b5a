#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One header item of a personal request: "key" and an optional "value".
// An item without a value is left out when the request is sent.
struct QXHeaderItem {
    QString key;
    std::optional<QString> value;
};
using QXHeaderList = QList<QXHeaderItem>;

// The listener of personal requests (and of the data-access objects that relay them).
// Implementers that are QObjects are guarded: a destroyed listener is never called.
class QXRequestDelegate {
public:
    virtual ~QXRequestDelegate() = default;
    virtual void BeginRequest() = 0;
    virtual void SuccessRequest(const QByteArray& data) = 0;
    virtual void FailedRequest(const QString& error) = 0; // "404" empty body, "0" transport failure
};
