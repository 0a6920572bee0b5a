#include "ServiceDouble.h"
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <optional>

namespace sd {

namespace {
// Name of the socket property that keeps unparsed bytes between readyRead signals.
const char* kBuffer = "sd_buffer";

QList<sd::ServiceDouble*>& instances() {
    static QList<sd::ServiceDouble*> doubles;
    return doubles;
}

std::function<void()>& noRequestReport() {
    static std::function<void()> report;
    return report;
}

// An empty function means the system time (see now()).
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> now;
    return now;
}

// Bytes that can never become an HTTP request (a TLS handshake sent to this plain server):
// such a connection is held without an answer until the client's own time-out ends it.
bool unreadable(const QTcpSocket* socket) {
    // Only upper-case letters may come before the first space, as in "GET ". Bytes at or above
    // 0x80 are negative as char, so they count as unreadable too. A buffer with no space yet is
    // not judged.
    for (const char c : socket->property(kBuffer).toByteArray()) {
        if (c == ' ') return false;
        if (c < 'A' || c > 'Z') return true;
    }
    return false;
}

// Any status not listed gets the phrase "Status".
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}
}

// The title fills both %1 places, escaped. The body is inserted as raw HTML.
QByteArray Reply::page(const QString& title, const QString& body) {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body><h2>%1</h2>%2</body></html>")
        .arg(title.toHtmlEscaped(), body)
        .toUtf8();
}

QByteArray Request::header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

bool Request::hasHeader(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// '+' becomes a blank before percent-decoding, so "%2B" still decodes to '+'. For "a=1+2&b", a is
// "1 2", and b (no '=') gives a null string, as does an absent name.
QString Request::formField(const QString& name) const {
    // '+' means a blank in form encoding; QUrlQuery leaves it alone.
    QByteArray b = body;
    b.replace('+', ' ');
    const auto pairs = b.split('&');
    for (const auto& pair : pairs) {
        const int eq = pair.indexOf('=');
        const QByteArray k = QByteArray::fromPercentEncoding(eq < 0 ? pair : pair.left(eq));
        if (QString::fromUtf8(k) == name)
            return eq < 0 ? QString() : QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1)));
    }
    return {};
}

ServiceDouble::ServiceDouble(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &ServiceDouble::onConnection);
    instances().append(this);
}

ServiceDouble::~ServiceDouble() { instances().removeAll(this); }

const QList<ServiceDouble*>& ServiceDouble::all() { return instances(); }

void ServiceDouble::setNoRequestReport(std::function<void()> report) { noRequestReport() = std::move(report); }

void ServiceDouble::setClock(std::function<QDateTime()> now) { clock() = std::move(now); }

QDateTime ServiceDouble::now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

// The returned pointer is into requests_, so it is valid only until that list changes or is
// cleared.
const Request* ServiceDouble::lastRequest() const {
    if (!requests_.isEmpty()) return &requests_.last();
    static const Request none;
    if (noRequestReport()) noRequestReport()();
    return &none;
}

// QPointer entries whose socket was deleted read as null and are not counted.
int ServiceDouble::parked() const {
    const auto waiting = [](const QTcpSocket* s) { return s && s->state() == QAbstractSocket::ConnectedState; };
    int n = 0;
    for (const auto& s : silent_) n += waiting(s) ? 1 : 0;
    for (const Held& h : held_) n += waiting(h.socket) ? 1 : 0;
    for (const QTcpSocket* s : server_->findChildren<QTcpSocket*>()) n += waiting(s) && unreadable(s) ? 1 : 0;
    return n;
}

bool ServiceDouble::isAnswering() const {
    if (delayed_ > 0) return true;
    for (const QTcpSocket* s : server_->findChildren<QTcpSocket*>()) {
        // Connections held open on purpose, such as unreadable ones, are not work of the double's
        // own.
        if (s->state() != QAbstractSocket::ConnectedState && s->state() != QAbstractSocket::ClosingState) continue;
        if (unreadable(s)) continue;
        if (s->bytesAvailable() > 0 || s->bytesToWrite() > 0 || !s->property(kBuffer).toByteArray().isEmpty())
            return true;
    }
    return false;
}

// Port 0 lets the system pick a port; port() reads the chosen one back.
bool ServiceDouble::listen(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }
quint16 ServiceDouble::port() const { return server_->serverPort(); }
QString ServiceDouble::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void ServiceDouble::route(const QByteArray& method, const QString& pattern, Handler handler) {
    // remaining -1 never reaches zero, so routes are never removed.
    routes_.append({method, pattern, std::move(handler), -1});
}

void ServiceDouble::script(const QByteArray& method, const QString& pattern, const Reply& reply, int times) {
    script(method, pattern, [reply](const Request&) { return reply; }, times);
}

void ServiceDouble::script(const QByteArray& method, const QString& pattern, Handler handler, int times) {
    scripts_.append({method, pattern, std::move(handler), times});
}

void ServiceDouble::clearScripts() { scripts_.clear(); }

QList<Request> ServiceDouble::requestsTo(const QString& pathPrefix) const {
    QList<Request> out;
    for (const auto& r : requests_)
        if (r.path.startsWith(pathPrefix)) out.append(r);
    return out;
}

QHash<QString, QString> ServiceDouble::deploymentStrings() const { return strings_; }

// Keys are sorted so the file is the same on every run. Backslashes are escaped first, so the ones
// added for quotes are not doubled. QSaveFile replaces the target only on commit.
bool ServiceDouble::writeStringsFile(const QString& path) const {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QStringList keys = strings_.keys();
    keys.sort();
    auto esc = [](QString s) { return s.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n"); };
    QByteArray out;
    for (const auto& k : keys) out += ("\"" + esc(k) + "\" = \"" + esc(strings_.value(k)) + "\";\n").toUtf8();
    f.write(out);
    return f.commit();
}

bool ServiceDouble::match(const QString& pattern, const QByteArray& rawPath, QHash<QString, QString>* params) {
    // Segments are split on the wire form and decoded one by one, so an encoded "/" stays
    // inside its segment as a service's router keeps it.
    const QStringList p = pattern.split('/');
    QStringList s;
    for (const QByteArray& segment : rawPath.split('/')) s.append(QUrl::fromPercentEncoding(segment));
    for (int i = 0; i < p.size(); ++i) {
        if (p[i] == "*" && i == p.size() - 1) return s.size() >= p.size() - 1;
        if (i >= s.size()) return false;
        if (p[i].startsWith('{') && p[i].endsWith('}')) {
            if (params) params->insert(p[i].mid(1, p[i].size() - 2), s[i]);
            continue;
        }
        if (p[i] != s[i]) return false;
    }
    // Without a trailing "*", the segment counts must be equal.
    return p.size() == s.size();
}

void ServiceDouble::onConnection() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        // The socket deletes itself on disconnect; held and silent entries see this through their
        // QPointers.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// The loop serves several pipelined requests from one read. Whatever is left, a partial header or
// an incomplete body, goes back into the property. A missing Content-Length means no body. For
// example, a header ending at 100 with length 20 needs 124 buffered bytes.
void ServiceDouble::onReadable(QTcpSocket* socket) {
    QByteArray buffer = socket->property(kBuffer).toByteArray() + socket->readAll();
    for (;;) {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) break;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request req;
        req.method = requestLine.value(0);
        const QByteArray target = requestLine.value(1);
        const int q = target.indexOf('?');
        req.rawPath = q < 0 ? target : target.left(q);
        req.path = QUrl::fromPercentEncoding(req.rawPath);
        req.query = q < 0 ? QString() : QString::fromUtf8(target.mid(q + 1));
        qsizetype length = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            const int colon = line.indexOf(':');
            // Lines without a colon, or with an empty header name, are skipped.
            if (colon <= 0) continue;
            const QByteArray name = line.left(colon);
            const QByteArray value = line.mid(colon + 1).trimmed();
            req.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
        }
        if (buffer.size() < headerEnd + 4 + length) break;
        req.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        answer(socket, req);
    }
    socket->setProperty(kBuffer, buffer);
}

Reply ServiceDouble::dispatch(Request& req) {
    // Lists are searched from the end, so the route added last wins. The handler is copied before
    // removeAt, because removal destroys the Route. The matched params are written into req, so
    // the recorded request carries them.
    auto pick = [&req](QList<Route>& list, bool consume) -> std::optional<Reply> {
        for (int i = list.size() - 1; i >= 0; --i) {
            Route& r = list[i];
            if (r.method != "*" && r.method != req.method) continue;
            QHash<QString, QString> params;
            if (!match(r.pattern, req.rawPath, &params)) continue;
            req.params = params;
            Handler h = r.handler;
            // A script with times 2 drops to 1 on first use and is removed on the second. Negative
            // counts never change.
            if (consume && r.remaining > 0 && --r.remaining == 0) list.removeAt(i);
            return h(req);
        }
        return std::nullopt;
    };
    if (auto r = pick(scripts_, true)) return *r;
    if (auto r = pick(routes_, false)) return *r;
    return Reply::withStatus(404, "<html><body>no such service</body></html>");
}

void ServiceDouble::answer(QTcpSocket* socket, Request req) {
    // A request held on arrival is neither dispatched nor recorded until released.
    if (take(arrivals_, req)) {
        held_.append({socket, req.path, {}, req});
        return;
    }
    serve(socket, std::move(req));
}

// Dispatch and recording happen before any fault, drop or hold, so the service's state changes
// even when no answer is sent.
void ServiceDouble::serve(QTcpSocket* socket, Request req) {
    Reply reply = dispatch(req);
    requests_.append(req);
    emit requestReceived(req);
    // A released arrival whose client disconnected reaches here with a null socket from its
    // QPointer.
    if (!socket) return; // its sender gave up waiting
    if (reply.fault == Reply::Fault::NoAnswer) {
        ++unanswered_;
        // Deleted sockets are pruned so silent_ does not grow with dead entries.
        silent_.removeAll(nullptr);
        silent_.append(socket);
        return;
    }
    if (reply.fault == Reply::Fault::CloseConnection || take(drops_, req)) {
        socket->abort();
        return;
    }
    if (take(holds_, req)) {
        held_.append({socket, req.path, reply, {}});
        return;
    }
    if (reply.delayMs > 0) {
        QPointer<QTcpSocket> guard(socket);
        ++delayed_;
        // The guard skips the write when the client closed during the delay.
        QTimer::singleShot(reply.delayMs, this, [this, guard, reply] {
            --delayed_;
            if (guard) write(guard, reply);
        });
        return;
    }
    write(socket, reply);
}

bool ServiceDouble::take(QList<Route>& list, const Request& request) {
    for (int i = list.size() - 1; i >= 0; --i) {
        Route& r = list[i];
        if ((r.method != "*" && r.method != request.method) || !match(r.pattern, request.rawPath, nullptr)) continue;
        if (r.remaining > 0 && --r.remaining == 0) list.removeAt(i);
        return true;
    }
    return false;
}

void ServiceDouble::hold(const QByteArray& method, const QString& pattern, int times) {
    holds_.append({method, pattern, {}, times});
}

void ServiceDouble::holdArrival(const QByteArray& method, const QString& pattern, int times) {
    arrivals_.append({method, pattern, {}, times});
}

void ServiceDouble::dropAnswers(const QByteArray& method, const QString& pattern, int times) {
    drops_.append({method, pattern, {}, times});
}

QStringList ServiceDouble::heldPaths() const {
    QStringList paths;
    for (const Held& h : held_) paths << h.path;
    return paths;
}

// The entry is taken out before serving, since serving a released arrival may append a new held
// reply.
void ServiceDouble::release(int index) {
    if (index < 0 || index >= held_.size()) return;
    const Held h = held_.takeAt(index);
    if (h.arriving) serve(h.socket, *h.arriving);
    else if (h.socket) write(h.socket, h.reply);
}

// A released arrival that holds_ catches again comes back as a held reply, and this loop writes
// that too.
void ServiceDouble::releaseAll() {
    while (!held_.isEmpty()) release(0);
}

// Content-Type is left out when empty (Reply::empty()). disconnectFromHost sends the queued bytes
// before closing.
void ServiceDouble::write(QTcpSocket* socket, const Reply& reply) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty()) out += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto& h : reply.headers) out += h.first + ": " + h.second + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += reply.body;
    socket->write(out);
    socket->disconnectFromHost();
}

} // namespace sd
