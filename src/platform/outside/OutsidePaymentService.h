#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <functional>

namespace pf {

class ViewController;

// Stand-in for the outside payment service's SDK: pays an order string that the
// merchant's server signed and answers with a result map {"resultStatus": code}.
// It shows a page (OutsideStandInPage) over the window's top page with the order and a
// button per result the real service gives: "9000" paid, "8000" processing, "4000"
// failed, "6001" cancelled by the user, "6002" network error. The handler runs once.
class OutsidePaymentService {
public:
    using Handler = std::function<void(const QVariantMap& result)>;

    static OutsidePaymentService& defaultService();

    // `scheme` is how the service finds its way back to the application.
    void payOrder(const QString& orderString, const QString& scheme, Handler handler);
    // A result URL that came back through the application's URL entry.
    void processOrderWithPaymentResult(const QUrl& url, const Handler& standby);

    static const QStringList& resultStatuses();
    QString lastOrder() const { return lastOrder_; }
    QString lastScheme() const { return lastScheme_; }

private:
    QString lastOrder_, lastScheme_;
};

// Stand-in for the bank-card payment plug-in: started with its request XML and a server
// type, shown modally over the presenter, answers {"respCode", "respDesc"} when it
// closes: "0000" paid, anything else a failure described by respDesc.
class BankCardPayPlugin {
public:
    using Finished = std::function<void(const QVariantMap& response)>;
    static void startPay(const QString& requestXml, int serverType, ViewController* presenter, Finished finished);
    static QString lastRequest();
};

} // namespace pf
