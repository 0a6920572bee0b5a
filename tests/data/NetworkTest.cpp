#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstring>
#include <optional>
#include "InFlightNetworkAccessManager.h"
#include "QXNetwork.h"
#include "QxTest.h"

namespace {

// A server on loopback that answers a request for a path with the bytes scripted for it, as
// they stand, and closes the connection after them when told.
class RawServer : public QTcpServer {
public:
    RawServer() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    void answer(const QByteArray& path, const QByteArray& bytes, bool close = false) { answers_[path] = {bytes, close}; }
    QString url(const QByteArray& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QString::fromLatin1(path));
    }

private:
    struct Answer { QByteArray bytes; bool close = false; };
    void serve(QTcpSocket* socket) {
        QByteArray seen = socket->property("seen").toByteArray() + socket->readAll();
        for (qsizetype end; (end = seen.indexOf("\r\n\r\n")) >= 0; seen.remove(0, end + 4)) {
            const Answer a = answers_.value(seen.left(end).split(' ').value(1));
            socket->write(a.bytes);
            if (a.close) {
                socket->disconnectFromHost();
                return;
            }
        }
        socket->setProperty("seen", seen);
    }
    QHash<QByteArray, Answer> answers_;
};

// One answer of a played reply.
struct Played {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// A reply played as Qt gives one, with no connection: each answer's headers told, then the last
// one's body, then the end without an error. Every answer but the last is a redirection Qt
// follows: it clears the headers and says so. With `putBack` the redirection's headers come
// back and the next answer's are joined to them, as Qt at times does under the application's
// event loop (never seen under the tests' waits).
class PlayedReply : public QNetworkReply {
public:
    PlayedReply(const QNetworkRequest& request, QList<Played> answers, bool putBack, QObject* parent)
        : QNetworkReply(parent), answers_(std::move(answers)), putBack_(putBack) {
        setRequest(request);
        setUrl(request.url());
        open(QIODevice::ReadOnly);
        QMetaObject::invokeMethod(this, [this] { play(); }, Qt::QueuedConnection);
    }
    void abort() override {}
    qint64 bytesAvailable() const override { return body_.size() - read_ + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 most) override {
        const qint64 n = qMin(most, qint64(body_.size()) - read_);
        std::memcpy(data, body_.constData() + read_, size_t(n));
        read_ += n;
        return n;
    }

private:
    void tell(const Played& answer) {
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, answer.status);
        for (const auto& [name, value] : answer.headers) {
            const QByteArray there = rawHeader(name);
            setRawHeader(name, there.isEmpty() ? value : there + ", " + value);
        }
        emit metaDataChanged();
    }
    void play() {
        for (qsizetype i = 0; i + 1 < answers_.size(); ++i) {
            tell(answers_[i]);
            for (const QByteArray& name : rawHeaderList()) setRawHeader(name, QByteArray());
            emit redirected(url());
            if (putBack_) tell(answers_[i]);
        }
        tell(answers_.last());
        body_ = answers_.last().body;
        emit readyRead();
        emit downloadProgress(body_.size(), header(QNetworkRequest::ContentLengthHeader).toLongLong());
        setFinished(true);
        emit finished();
    }

    QList<Played> answers_;
    bool putBack_;
    QByteArray body_;
    qint64 read_ = 0;
};

// Answers every request with a reply played from the answers set at the time.
class PlayedManager : public QNetworkAccessManager {
public:
    QList<Played> answers;
    bool putBack = false;

protected:
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override {
        return new PlayedReply(request, answers, putBack, this);
    }
};

class NetworkTest : public QxTest {
protected:
    void TearDown() override {
        runUntilIdle();
        QXNetwork::setManager(nullptr);
        QxTest::TearDown();
    }
    struct Outcome {
        bool answered = false;
        QByteArray body;
    };
    // Sends a GET and waits for its end: whether it was an answer, and what it read.
    std::optional<Outcome> fetch(const QString& url) {
        QObject owner;
        std::optional<Outcome> outcome;
        QNetworkReply* reply = QXNetwork::send(QNetworkRequest(QUrl(url)), "GET", {}, 20, &owner);
        QObject::connect(reply, &QNetworkReply::finished, &owner,
                         [&outcome, reply] { outcome = Outcome{QXNetwork::completed(reply), reply->readAll()}; });
        EXPECT_TRUE(waitUntil([&outcome] { return outcome.has_value(); }));
        return outcome;
    }

    pf::InFlightNetworkAccessManager network;
    PlayedManager played;
};

const QByteArray kCut = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789";

} // namespace

TEST_F(NetworkTest, AnAnswerIsWholeByTheFramingItsHeadersChose) {
    QXNetwork::setManager(&network);
    RawServer server;
    server.answer("/length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello");
    server.answer("/cut", kCut, true);
    const QByteArray deflated = qCompress(QByteArray("hello")).mid(4); // a zlib stream, as "deflate" sends it
    struct Case { const char* name; QByteArray answer; bool close; bool answered; QByteArray body; };
    const Case cases[] = {
        {"a length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, true, "hello"},
        {"no length, ended by the close", "HTTP/1.1 200 OK\r\n\r\nhello", true, true, "hello"},
        {"chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n5\r\nworld\r\n0\r\n\r\n", false,
         true, "helloworld"},
        {"chunks, a length of 100 beside them",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 100\r\n\r\n5\r\nhello\r\n5\r\nworld\r\n0\r\n\r\n",
         false, true, "helloworld"},
        {"a redirection with a longer note, then a length",
         "HTTP/1.1 302 Found\r\nLocation: /length\r\nContent-Length: 300\r\n\r\n" + QByteArray(300, 'n'), false, true, "hello"},
        {"a redirection, then an answer cut short", "HTTP/1.1 302 Found\r\nLocation: /cut\r\nContent-Length: 0\r\n\r\n",
         false, false, {}},
        {"a 204 with a length", "HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n", false, true, {}},
        {"a 304 with a length", "HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\n", false, true, {}},
        {"100 Continue, then a length", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
         false, true, "hello"},
        {"compressed, its length that of the compressed bytes",
         "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " + QByteArray::number(deflated.size()) +
             "\r\n\r\n" + deflated,
         false, true, "hello"},
        {"a 404 with a body", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", false, true, "not found"},
        {"a 500 with a body", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\noops", false, true, "oops"},
        {"cut short: a length of 100, 10 bytes, the close", kCut, true, false, {}},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = "/" + QByteArray::number(row++);
        server.answer(path, c.answer, c.close);
        const auto outcome = fetch(server.url(path));
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->answered, c.answered);
        if (c.answered) {
            EXPECT_EQ(outcome->body, c.body);
        }
    }
}

// Qt ends some replies cut short without an error, by the timing of the close. Qt reads by the
// length all but chunks, and a list of lengths by its first.
TEST_F(NetworkTest, AReplyEndedWithoutAnErrorShortOfItsLengthIsNoAnswer) {
    QXNetwork::setManager(&played);
    const struct { const char* name; QList<QPair<QByteArray, QByteArray>> headers; bool answered; } cases[] = {
        {"10 bytes of 100", {{"Content-Length", "100"}}, false},
        {"10 bytes of 100, the length sent twice", {{"Content-Length", "100"}, {"Content-Length", "100"}}, false},
        {"10 bytes of 100, in a transfer coding Qt reads by the length",
         {{"Transfer-Encoding", "identity"}, {"Content-Length", "100"}}, false},
        {"10 bytes of 10", {{"Content-Length", "10"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        played.answers = {{200, c.headers, "0123456789"}};
        const auto outcome = fetch("http://127.0.0.1/pay.dom");
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->answered, c.answered);
    }
}

// The answer a followed redirection brought is framed by its own headers, also where Qt put the
// redirection's back before them.
TEST_F(NetworkTest, AfterARedirectionTheAnswersOwnHeadersFrameIt) {
    QXNetwork::setManager(&played);
    const Played cut{200, {{"Content-Length", "100"}}, "0123456789"};
    const struct { const char* name; Played redirection; bool putBack; Played answer; bool answered; } cases[] = {
        {"put back, a longer length", {302, {{"Location", "/a"}, {"Content-Length", "300"}}, {}}, true,
         {200, {{"Content-Length", "5"}}, "hello"}, true},
        {"put back, a shorter length, the answer cut short", {302, {{"Location", "/a"}, {"Content-Length", "3"}}, {}}, true,
         cut, false},
        {"put back, in chunks, the answer cut short", {302, {{"Location", "/a"}, {"Transfer-Encoding", "chunked"}}, {}},
         true, cut, false},
        {"the same length, the answer cut short", {302, {{"Location", "/a"}, {"Content-Length", "100"}}, {}}, false, cut,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        played.answers = {c.redirection, c.answer};
        played.putBack = c.putBack;
        const auto outcome = fetch("http://127.0.0.1/pay.dom");
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->answered, c.answered);
    }
}
