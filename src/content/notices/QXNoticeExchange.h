#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include "QXBusiXmlBody.h"
#include "QXRequestDelegate.h"

class QXBusiAcceptDAO;

// One exchange of the power-cut page: its own request object and the word naming the
// reply it awaits, so that each reply is read as the answer to its own request even
// when several overlap. It tells its owner once, then goes.
//
//   auto* x = new QXNoticeExchange(this, "Notice", listener);
//   x->dao()->RequestNoticeData(key, orgNo);
class QXNoticeExchange : public QObject, public QXRequestDelegate {
    Q_OBJECT
public:
    struct Listener {
        std::function<void()> begun;
        std::function<void(QXNoticeExchange*, const QByteArray&)> replied;
        std::function<void(QXNoticeExchange*, const QString&)> failed;
    };

    QXNoticeExchange(QObject* owner, const QString& code, Listener listener);
    ~QXNoticeExchange() override;

    QString code() const { return code_; }
    QXBusiAcceptDAO* dao() const { return dao_; }
    // The entry whose following the exchange changes.
    QXTextMap entry() const { return entry_; }
    void setEntry(const QXTextMap& entry) { entry_ = entry; }
    bool isDone() const { return done_; }

    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;

private:
    void finish();

    QString code_;
    Listener listener_;
    QXBusiAcceptDAO* dao_;
    QXTextMap entry_;
    bool done_ = false;
};
