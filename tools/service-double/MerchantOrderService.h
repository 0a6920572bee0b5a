#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace sd {

class ServiceDouble;

// The bank-card merchant order service: "/electricCharge/getLanheElectricity.action" (the
// payable amount of a customer) and "/electricCharge/saveLanHeOrder.action" (an order).
// A request body is Base64 text of a triple-DES (ECB, PKCS#7) cipher of an XML document
// <sec application='…'>; its <sign> must be the MD5 of the listed fields "name=value"
// joined by "&" and the merchant signing key. Replies are <sec> documents enciphered
// the same way: respCode "00000000" with the data, or a failure code with respDesc.
// Orders go into the purchase service's order book (channel "YGS").
class MerchantOrderService {
public:
    static const QString kDesKeyKey, kDesKey;     // 24 characters, their ASCII bytes the key
    static const QString kSignKeyKey, kSignKey;   // 32 lower-case hex digits
    static const QString kQueryAddressKey, kOrderAddressKey;

    static std::optional<QByteArray> encrypt(const QByteArray& plain);
    static std::optional<QByteArray> decrypt(const QByteArray& cipher);
    // Element name -> text of the <sec> children of a deciphered document.
    static QHash<QString, QString> fields(const QByteArray& xml, QString* application = nullptr);
};

void installMerchantOrderService(ServiceDouble& service);

} // namespace sd
