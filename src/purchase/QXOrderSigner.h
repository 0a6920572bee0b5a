#pragma once
#include <QObject>
#include <QString>
#include <functional>

// The payment platform's order-signing call: the signing text is posted as the form
// body of QXWalletOrder::signingBody to "/shopmobilepay/rest/consumemob/sign" on the
// platform's address (a strings-table entry), 30 s. Only an HTTP 200 reply whose JSON
// carries a non-empty data.SIGNDATA text is a signature; anything else (transport
// failure, other status, empty body, no JSON, no signature) is a failure, so the wallet
// never gets an order without its signature.
class QXOrderSigner : public QObject {
    Q_OBJECT
public:
    using Signed = std::function<void(const QString& signature)>;
    using Failed = std::function<void()>;

    explicit QXOrderSigner(QObject* parent = nullptr) : QObject(parent) {}

    // A new call replaces the one under way (its handlers are not called).
    void sign(const QString& signingText, Signed done, Failed failed);

    static QString address();
    static constexpr const char* kDefaultPlatform = "http://pay.power.example";
    static constexpr const char* kPath = "/shopmobilepay/rest/consumemob/sign";
    static constexpr double kTimeout = 30;
    // The signature of a reply; empty when it holds none.
    static QString signatureOf(const QByteArray& body);

private:
    QObject* call_ = nullptr;
};
