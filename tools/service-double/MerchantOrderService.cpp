/*
 * Runs the merchant order service's two POST handlers. Each request body is Base64-decoded,
 * deciphered with triple DES and parsed into field names and text, then checked for the expected
 * application attribute and MD5 sign before the handler acts. Replies take the reverse path
 * through reply(), which builds a <sec> document, enciphers it and Base64-encodes it. The query
 * handler reads arrears and the order handler adds an order through the double's purchase service,
 * looked up on each request.
 */
#include "MerchantOrderService.h"
#include <QDateTime>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>
#include <openssl/evp.h>
#include "PurchaseService.h"
#include "ServiceCipher.h"
#include "ServiceDouble.h"

namespace sd {

const QString MerchantOrderService::kDesKeyKey = QStringLiteral("QXMerchantDesKey");
const QString MerchantOrderService::kDesKey = QStringLiteral("6f1d2c9a8b7e4f30a5c6d7e8");
const QString MerchantOrderService::kSignKeyKey = QStringLiteral("QXMerchantSignKey");
const QString MerchantOrderService::kSignKey = QStringLiteral("3b8f0c6d2a9e4f71b5c0d8e2a6f4b193");
const QString MerchantOrderService::kQueryAddressKey =
    QStringLiteral("http://upay.power.example/electricCharge/getLanheElectricity.action");
const QString MerchantOrderService::kOrderAddressKey =
    QStringLiteral("http://upay.power.example/electricCharge/saveLanHeOrder.action");

namespace {
const char* kQueryPath = "/electricCharge/getLanheElectricity.action";
const char* kOrderPath = "/electricCharge/saveLanHeOrder.action";

// Performs one triple-DES ECB pass keyed with the 24 ASCII bytes of kDesKey, using OpenSSL's
// default PKCS padding. The output buffer gets one spare 8-byte block because padding can add a
// full block, so encrypting 16 bytes yields 24. Any OpenSSL failure, including bad padding on
// decryption, returns nullopt.
std::optional<QByteArray> run(const QByteArray& in, bool encrypt) {
    const QByteArray key = MerchantOrderService::kDesKey.toLatin1();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_ecb(), nullptr,
                                  reinterpret_cast<const unsigned char*>(key.constData()), nullptr, encrypt) != 1)
        return std::nullopt;
    QByteArray out(in.size() + 8, Qt::Uninitialized);
    int n = 0, last = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(in.constData()), int(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + n, &last) != 1)
        return std::nullopt;
    // n + last is the real length; decryption drops the padding, so the result is shorter than the
    // buffer.
    out.resize(n + last);
    return out;
}

// Children are written in the given order; if enciphering fails, the body is empty text.
Reply reply(const QList<QPair<QString, QString>>& items) {
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("sec"));
    for (const auto& i : items) w.writeTextElement(i.first, i.second);
    w.writeEndElement();
    w.writeEndDocument();
    return Reply::text(MerchantOrderService::encrypt(xml).value_or(QByteArray()).toBase64());
}

Reply failure(const char* code, const QString& text) {
    return reply({{"respCode", QLatin1String(code)}, {"respDesc", text}});
}

// Pairs follow the order of names, not of the document, and a missing field signs as "name=";
// names {a, b} with a = 1 and no b sign "a=1&b=&" followed by the signing key.
QString sign(const QHash<QString, QString>& f, const QStringList& names) {
    QStringList pairs;
    for (const QString& n : names) pairs << n + QLatin1Char('=') + f.value(n);
    return ServiceCipher::md5Hex((pairs.join(QLatin1Char('&')) + QLatin1Char('&') + MerchantOrderService::kSignKey).toUtf8());
}

// The document of a request, its sign checked; a failure reply otherwise.
std::optional<QHash<QString, QString>> open(const Request& r, const QString& application, const QStringList& signedNames,
                                            Reply* fail) {
    // Invalid Base64 aborts decoding instead of skipping bad characters, so it fails as 10000002,
    // the same as a bad cipher or XML that yields no fields.
    const auto cipher = QByteArray::fromBase64Encoding(r.body.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    const auto plain = cipher ? MerchantOrderService::decrypt(*cipher) : std::nullopt;
    QString app;
    const auto f = plain ? MerchantOrderService::fields(*plain, &app) : QHash<QString, QString>();
    if (!plain || f.isEmpty()) {
        *fail = failure("10000002", QStringLiteral("报文解密失败"));
        return std::nullopt;
    }
    // The checks run in this order, so a wrong application is reported before a bad sign; *fail is
    // written only when nullopt is returned.
    if (app != application) {
        *fail = failure("10000003", QStringLiteral("交易类型错误"));
        return std::nullopt;
    }
    // A document without <sign> compares an empty string with the MD5, so it fails.
    if (f.value(QStringLiteral("sign")) != sign(f, signedNames)) {
        *fail = failure("10000001", QStringLiteral("签名验证失败"));
        return std::nullopt;
    }
    return f;
}
} // namespace

std::optional<QByteArray> MerchantOrderService::encrypt(const QByteArray& plain) { return run(plain, true); }
std::optional<QByteArray> MerchantOrderService::decrypt(const QByteArray& cipher) { return run(cipher, false); }

QHash<QString, QString> MerchantOrderService::fields(const QByteArray& xml, QString* application) {
    QHash<QString, QString> out;
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            // The root's application attribute is read whatever the root is named; a missing
            // attribute gives an empty string.
            if (depth == 1 && application) *application = reader.attributes().value(QStringLiteral("application")).toString();
            if (depth == 2) {
                const QString name = reader.name().toString();
                // readElementText consumes the child through its end element, so the loop never
                // sees that end and depth is lowered here instead. A child that holds elements is
                // a reader error, and repeated names keep the last text.
                out.insert(name, reader.readElementText());
                --depth;
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    // Any XML error discards the fields read so far, which open() then reports as a decryption
    // failure.
    if (reader.hasError()) return {};
    return out;
}

void installMerchantOrderService(ServiceDouble& service) {
    service.setDeploymentString(MerchantOrderService::kDesKeyKey, MerchantOrderService::kDesKey);
    service.setDeploymentString(MerchantOrderService::kSignKeyKey, MerchantOrderService::kSignKey);
    service.setDeploymentString(MerchantOrderService::kQueryAddressKey, service.baseUrl() + QLatin1String(kQueryPath));
    service.setDeploymentString(MerchantOrderService::kOrderAddressKey, service.baseUrl() + QLatin1String(kOrderPath));
    ServiceDouble* double_ = &service;
    service.route("POST", QLatin1String(kQueryPath), [double_](const Request& r) {
        Reply fail;
        // A query signs only electricCode and userNumber.
        const auto f = open(r, QStringLiteral("getElectricity.req"), {"electricCode", "userNumber"}, &fail);
        if (!f) return fail;
        const QString cons = f->value(QStringLiteral("userNumber"));
        const PurchaseService* purchases = PurchaseService::of(*double_);
        return reply({{"respCode", "00000000"},
                      {"respDesc", QString()},
                      {"userNumber", cons},
                      {"payableAmount", QString::number(purchases ? purchases->arrears(cons) : 0)}});
    });
    service.route("POST", QLatin1String(kOrderPath), [double_](const Request& r) {
        Reply fail;
        const auto f = open(r, QStringLiteral("saveElectricOrder.req"),
                            {"orderSources", "payChannel", "electricCode", "userNumber", "userName", "hasCardReader",
                             "transType", "amount", "mobile"},
                            &fail);
        if (!f) return fail;
        const QString amount = f->value(QStringLiteral("amount")), cons = f->value(QStringLiteral("userNumber"));
        // The amount must be a positive whole number of 1 to 11 digits with no leading zero: "100"
        // passes, while "0", "0100" and "1.5" fail. Eleven digits stay well inside long long.
        if (!QRegularExpression(QStringLiteral("^[1-9]\\d{0,10}$")).match(amount).hasMatch())
            return failure("20000001", QStringLiteral("金额格式错误"));
        PurchaseService* purchases = PurchaseService::of(*double_);
        if (!purchases) return failure("20000002", QStringLiteral("系统错误"));
        const QString id = purchases->addOrder(cons, amount.toLongLong(), QStringLiteral("YGS"));
        const QString time = ServiceDouble::now().toString(QStringLiteral("yyyyMMddHHmmss"));
        // The merchant sign concatenates order id, time, amount and signing key with no
        // separators, unlike request signs.
        const QString merchantSign = ServiceCipher::md5Hex((id + time + amount + MerchantOrderService::kSignKey).toUtf8());
        return reply({{"respCode", "00000000"},     {"respDesc", QString()},          {"merchantId", "898000000000001"},
                      {"subMerchantId", "E114"},    {"merchantOrderId", id},          {"merchantOrderTime", time},
                      {"merchantSign", merchantSign}, {"amount", amount},             {"userNumber", cons}});
    });
}

} // namespace sd
