#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include "QXRequestDelegate.h"

class QXNetRequest;
namespace pf { class Timer; }

// The exchange with the card-writing service: a purchase record is posted ("deviceid=01&
// sendval=<record>"), the reply body is a request id, and the service is then polled
// ("uuid=<id>") until its XML reply carries //status "01"; the first //returnval split
// at "|" is the answer. Both purchase screens use it, each with its own poll policy.
// The values go into the body as they stand, in UTF-8, never percent-encoded. The
// header session_key carries the screen's key.
//
// Every exchange ends exactly once: with the answer, or with a stop reason, so a screen
// always takes its waiting cover down.
class QXCardWritingExchange : public QObject, public QXRequestDelegate {
    Q_OBJECT
public:
    enum class Stop {
        Exhausted,  // the last allowed poll was still not ready
        Busy,       // status "03": the service refuses for now
        Unreadable, // a poll reply that is not XML or has no status
        EmptyReply, // the service answered with nothing
        Transport,  // no connection (the request layer has told the customer)
    };
    struct Policy {
        double firstDelay = 3;
        double interval = 3;
        int maxPolls = 10;
        bool busyStops = false;      // "03" ends the polls at once
        bool unreadableStops = true; // else such a reply counts as not ready
    };
    // The purchase screen: every 3 s, at most 10 polls.
    static Policy purchaseScreenPolicy() { return {3, 3, 10, false, true}; }
    // The payment screen: 3 s, then every 5 s, at most 4 polls; "03" stops.
    static Policy paymentScreenPolicy() { return {3, 5, 4, true, false}; }

    using Answered = std::function<void(const QStringList& items)>;
    using Stopped = std::function<void(Stop reason)>;

    QXCardWritingExchange(Policy policy, QObject* parent);

    // Starts an exchange (one at a time: a new one replaces the one under way).
    void send(const QString& record, const QString& sessionKey, Answered answered, Stopped stopped);
    void cancel();
    bool isRunning() const { return bool(answered_); }
    int reTryCount() const { return reTryCount_; }
    QString reqUUId() const { return reqUUId_; }

    // The service address: the strings-table entry keyed by the built-in address.
    static QString address();

    void BeginRequest() override {}
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;

private:
    enum class Kind { Record = 0, Poll = 2 };
    void post(const QByteArray& body);
    void poll();
    void pollReply(const QByteArray& data);
    void notReady();
    void finish(const QStringList* items, Stop reason);

    Policy policy_;
    QXNetRequest* request_ = nullptr;
    pf::Timer* timer_;
    Kind kind_ = Kind::Record;
    QString sessionKey_, reqUUId_;
    int reTryCount_ = 0;
    Answered answered_;
    Stopped stopped_;
};
