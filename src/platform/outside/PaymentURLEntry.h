#pragma once
#include <QList>
#include <QPair>
#include <QUrl>
#include <QVariantMap>
#include <functional>

namespace pf {

// Where URLs that come back from the outside payment service are handed on: a payment
// result or an authorisation result. The payment part installs a processor for each
// kind; a URL no processor takes is only recorded.
class PaymentURLEntry {
public:
    enum class Kind { PaymentResult, AuthResult };
    using ResultCallback = std::function<void(const QVariantMap& result)>;
    using Processor = std::function<void(const QUrl& url, const ResultCallback& callback)>;

    static void setProcessor(Kind kind, Processor processor);
    // Hands a URL on to the processor of its kind with the caller's result callback.
    static void process(Kind kind, const QUrl& url, ResultCallback callback);
    // What was handed on since the last reset, in order.
    static QList<QPair<Kind, QUrl>> handed();
    static void reset();
};

} // namespace pf
