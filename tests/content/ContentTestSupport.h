#pragma once
#include <QObject>
#include <QStringList>
#include <memory>
#include "ContentService.h"
#include "QXRequestDelegate.h"
#include "QxTest.h"
#include "ServiceDouble.h"

class QXContetnManageDAO;

// Records what reaches a listener: "begin", "success:<text>" ("<none>" for no data),
// "failed:<code>".
class ChainListener : public QObject, public QXRequestDelegate {
public:
    void BeginRequest() override { calls << QStringLiteral("begin"); }
    void SuccessRequest(const QByteArray& data) override {
        calls << QStringLiteral("success:") + (data.isEmpty() ? QStringLiteral("<none>") : QString::fromUtf8(data));
    }
    void FailedRequest(const QString& error) override { calls << QStringLiteral("failed:") + error; }
    QStringList answers() const; // every call but "begin"
    QStringList calls;
};

// A fresh home with the database in place.
class ContentTablesTest : public QxTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs SQL on the database file through the sqlite3 tool.
    static QStringList sql(const QString& statement);
};

// The content service double on loopback with its deployment strings in force.
class ContentServiceTest : public ContentTablesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One launch's chain on a new manager: starts RequestVersion, waits for the answer and
    // checks it is the only one. Returns it ("success:<none>", "failed:0", ...).
    QString launch();
    // The same for any start of a chain on the given manager.
    QString runChain(QXContetnManageDAO& manager, ChainListener& listener, const std::function<void()>& start);
    // Paths of the requests the double received, with their query, in order.
    QStringList requestLines() const;
    // The content tables and versions as the sqlite3 tool reads them.
    static QStringList contentSnapshot();

    std::unique_ptr<sd::ServiceDouble> service;
    sd::ContentService* content = nullptr;
};
