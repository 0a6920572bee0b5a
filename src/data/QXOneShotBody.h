#pragma once
#include <QByteArray>
#include <QIODevice>

// A request body that can be read once only. Qt's HTTP layer sends a request again, unasked,
// when its connection closes before any answer came; for a submission or a payment the
// service may already have acted on the first one. With this body that second send cannot
// happen: the transfer fails instead, and the page tells the customer.
class QXOneShotBody : public QIODevice {
public:
    explicit QXOneShotBody(QByteArray data, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    bool reset() override { return false; } // no second reading, quietly
    qint64 bytesAvailable() const override;
    bool atEnd() const override;
    // Whether the transport has taken any of the body to send: until it has, the request
    // cannot have reached the service whole, whatever the connection did.
    bool touched() const { return read_ > 0; }
    // Whether there is a body and the transport took none of it. An empty body proves
    // nothing either way: a request without one may have reached the service whole.
    bool noneTaken() const { return !data_.isEmpty() && !touched(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QByteArray data_;
    qint64 read_ = 0;
};
