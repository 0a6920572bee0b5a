#pragma once
#include <QByteArray>
#include <QString>
#include "QXBaseDAO.h"

class QXNetRequest;

// The base of the service pages' data-access classes: one request object, made on first
// use, for requests to the personal REST base; the reply bytes reach the delegate unchanged.
class QXServiceRestDAO : public QXBaseDAO {
    Q_OBJECT
public:
    explicit QXServiceRestDAO(QObject* parent = nullptr);
    ~QXServiceRestDAO() override;

    void SuccessRequest(const QByteArray& data) override;
    // The last request failed without ever reaching the service (see QXNetRequest).
    bool failureSentNothing() const;
    // The HTTP status of the last answer (see QXNetRequest::lastStatus).
    int lastStatus() const;

protected:
    // `path` below the REST base.
    void send(const QString& path, const QString& method, const QXHeaderList& headers, const QByteArray& body = {});
    // A word of the strings table (path words, signature words) by its literal key.
    static QString lookedUp(const char* key);

private:
    QXNetRequest* req();

    QXNetRequest* req_ = nullptr;
};
