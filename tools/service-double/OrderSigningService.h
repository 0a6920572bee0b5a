#pragma once
#include <QString>
#include <QStringList>

namespace sd {

class ServiceDouble;

// The payment platform's order-signing service: POST "/shopmobilepay/rest/consumemob/sign"
// with the body "data=" followed by {"data":{"SIGNDATA":"v1|v2|…|v10"}} as it stands (no
// percent-encoding); the answer is
// {"header":{"repcd":"MCA00000"},"data":{"SIGNDATA": <signature>}}, the signature being
// the MD5 of the text and the platform's own word. A text that is not ten values is
// refused (repcd "MCA00001", no signature).
class OrderSigningService {
public:
    static const QString kPlatformKey; // strings-table key: the application's built-in platform address
    static QString signatureOf(const QString& signingText);
    // The signing texts received, in order.
    static QStringList received(ServiceDouble& service);
};

void installOrderSigningService(ServiceDouble& service);

} // namespace sd
