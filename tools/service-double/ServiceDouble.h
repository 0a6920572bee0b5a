#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace sd {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the double received it: header names exactly as sent, in order.
struct Request {
    QByteArray method;
    QString path;            // percent-decoded path, e.g. "/appv2/services/rest/meter/0123456789"
    QByteArray rawPath;      // the path as it came on the wire
    QString query;           // the raw query text after "?", empty when none
    HeaderList headers;
    QByteArray body;
    QHash<QString, QString> params; // {name} placeholders of the matched route

    // First header of that name (case-insensitive), or a null array.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    QString queryItem(const QString& name) const { return QUrlQuery(query).queryItemValue(name, QUrl::FullyDecoded); }
    // A form body (application/x-www-form-urlencoded) field, decoded.
    QString formField(const QString& name) const;
};

struct Reply {
    enum class Fault {
        None,
        NoAnswer,        // keep the connection open and never answer
        CloseConnection, // close the connection without an answer
    };
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/xml; charset=utf-8";
    HeaderList headers;
    Fault fault = Fault::None;
    int delayMs = 0;         // real milliseconds before the answer is written

    static Reply xml(const QByteArray& body) { Reply r; r.body = body; return r; }
    static Reply json(const QByteArray& body) { Reply r; r.body = body; r.contentType = "application/json; charset=utf-8"; return r; }
    static Reply text(const QByteArray& body) { Reply r; r.body = body; r.contentType = "text/plain; charset=utf-8"; return r; }
    static Reply html(const QByteArray& body) { Reply r; r.body = body; r.contentType = "text/html; charset=utf-8"; return r; }
    // A small page of the mobile site: the title (escaped) as title and heading over the body's HTML.
    static QByteArray page(const QString& title, const QString& body);
    static Reply bytes(const QByteArray& body, const QByteArray& type) { Reply r; r.body = body; r.contentType = type; return r; }
    static Reply withStatus(int code, const QByteArray& body = {}) { Reply r; r.status = code; r.body = body; r.contentType = "text/html; charset=utf-8"; return r; }
    static Reply empty() { Reply r; r.contentType.clear(); return r; }
    static Reply noAnswer() { Reply r; r.fault = Fault::NoAnswer; return r; }
    static Reply closeConnection() { Reply r; r.fault = Fault::CloseConnection; return r; }
};

using Handler = std::function<Reply(const Request&)>;

// An HTTP/1.1 server of the utility's services on 127.0.0.1. Routes answer as the
// services do; tests may script a reply for a method and path (it wins over the
// route), and every request is recorded in order.
class ServiceDouble : public QObject {
    Q_OBJECT
public:
    explicit ServiceDouble(QObject* parent = nullptr);
    ~ServiceDouble() override;

    bool listen(quint16 port = 0);
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"

    // Route patterns are paths whose segments may be {name} (one segment) or end in
    // "/*" (any rest), matched on the path as sent, each segment decoded on its own (an
    // encoded "/" stays in its segment). Method "*" matches any method. Later routes win.
    void route(const QByteArray& method, const QString& pattern, Handler handler);

    // Scripted replies for tests: used before any route; `times` < 0 means always.
    void script(const QByteArray& method, const QString& pattern, const Reply& reply, int times = -1);
    void script(const QByteArray& method, const QString& pattern, Handler handler, int times = -1);
    void clearScripts();

    const QList<Request>& requests() const { return requests_; }
    QList<Request> requestsTo(const QString& pathPrefix) const;
    // The last request received. Never null: read before any came, it is a request with
    // nothing in it, and the report set below is made, so that a test expecting one fails on
    // that and on what it reads, and ends its own case only.
    const Request* lastRequest() const;
    // What reading lastRequest() before any request came reports (tests make it a failure).
    static void setNoRequestReport(std::function<void()> report);
    // The time of the services of this process, which the records they make are dated by and
    // their figures run up to: the system time unless set (tests set their own clock). Every
    // service reads it, so that one setting moves them all.
    static void setClock(std::function<QDateTime()> now);
    static QDateTime now();
    // How many requests were read and then held without an answer (Reply::Fault::NoAnswer): a
    // test moves the clock past the client's time-out only once the request got here.
    int unanswered() const { return unanswered_; }
    void clearRequests() { requests_.clear(); }

    // Delayed replies for tests: requests to a method and path are served as usual (the
    // service acts and keeps its state) but their replies wait until released, so that a
    // later request's reply can arrive first. `times` < 0 means every such request.
    void hold(const QByteArray& method, const QString& pattern, int times = -1);
    // Lost answers: requests to a method and path are served as usual (the service acts and
    // keeps its state), then the connection closes without the answer, as a network that
    // drops it on the way back does. `times` < 0 means every such request.
    void dropAnswers(const QByteArray& method, const QString& pattern, int times = -1);
    // Late arrivals: requests to a method and path are read and wait on the way, the service
    // knowing nothing of them yet, as a network that holds a request back does; released, the
    // service acts on them then, and answers if the sender still waits. `times` < 0 means every
    // such request. They count among held().
    void holdArrival(const QByteArray& method, const QString& pattern, int times = -1);
    // How many replies wait; the paths they answer, oldest first.
    int held() const { return int(held_.size()); }
    QStringList heldPaths() const;
    // Writes the waiting reply at `index` (oldest first), or all of them; a request held on its
    // way arrives then.
    void release(int index);
    void releaseAll();

    // Requests parked on purpose (held, never to be answered, or unreadable) whose client
    // still waits.
    int parked() const;
    // Whether the double has work of its own under way: a request partly read, a delayed
    // answer not yet written, an answer still being sent.
    bool isAnswering() const;
    // Every double of this process, for tests that wait until the application is done.
    static const QList<ServiceDouble*>& all();

    // Strings-table entries that point the application at this double and carry the
    // deployment values (keys, IV, signature words) both sides share.
    void setDeploymentString(const QString& key, const QString& value) { strings_.insert(key, value); }
    QHash<QString, QString> deploymentStrings() const;
    // Writes deploymentStrings() in the strings-table file format.
    bool writeStringsFile(const QString& path) const;

signals:
    void requestReceived(const sd::Request& request);

private:
    struct Route { QByteArray method; QString pattern; Handler handler; int remaining; };
    static bool match(const QString& pattern, const QByteArray& rawPath, QHash<QString, QString>* params);
    // Whether one of `list` (method and pattern) takes `request`, counting it down.
    static bool take(QList<Route>& list, const Request& request);
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void answer(QTcpSocket* socket, Request request);
    // The service acts on a request that reached it and answers (when the sender still waits).
    void serve(QTcpSocket* socket, Request request);
    Reply dispatch(Request& request);
    static void write(QTcpSocket* socket, const Reply& reply);

    QTcpServer* server_;
    QList<Route> routes_;
    QList<Route> scripts_;
    struct Held {
        QPointer<QTcpSocket> socket;
        QString path;
        Reply reply;
        std::optional<Request> arriving; // held before the service saw it
    };
    QList<Route> arrivals_;
    QList<Route> holds_;
    QList<Route> drops_;
    QList<Held> held_;
    QList<Request> requests_;
    int unanswered_ = 0;
    QList<QPointer<QTcpSocket>> silent_; // held open without an answer
    int delayed_ = 0;                    // answers waiting for their delay
    QHash<QString, QString> strings_;
};

// The demo data set and every service's routes (see Demo.cpp). Base addresses in the
// deployment strings are filled from the listening port, so call after listen().
void installDemo(ServiceDouble& service);

} // namespace sd
