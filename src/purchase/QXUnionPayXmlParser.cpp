/*
 * Builds and reads the enciphered documents of the bank-card merchant order service. Each create
 * call fills an XML template from the parameter array and adds an MD5 sign over a key=value text
 * that ends in the merchant signing key. envelope then enciphers the whole document with the
 * strings-table key and Base64-encodes it, and parserReturnValue runs the same steps backwards.
 * The key is looked up again on every call, and a key of the wrong length stops both directions.
 */
#include "QXUnionPayXmlParser.h"
#include <QCryptographicHash>
#include <QDebug>
#include <openssl/evp.h>
#include "QXBlockCipher.h"
#include "QXPurchaseParameters.h"
#include "QXXmlDocument.h"
#include "QXXmlElement.h"
#include "Strings.h"

namespace {
using P = QXPurchaseParameters;
// Three-key triple DES takes three 8-byte keys, 24 bytes in all.
constexpr int kKeyBytes = 24;

QString item(const QStringList& p, P::Item i) { return P::item(p, i); }
QString esc(const QString& value) { return value.toHtmlEscaped(); }

// The length check comes before the cipher, so a key of the wrong size gives nothing instead of
// reaching OpenSSL. ECB takes no IV, hence the empty one.
std::optional<QByteArray> run(const QByteArray& input, const QByteArray& key, bool encrypt) {
    if (key.size() != kKeyBytes) return std::nullopt;
    return QXBlockCipher::run(EVP_des_ede3_ecb(), key, {}, input, encrypt);
}
} // namespace

// Each character of the strings-table value becomes one Latin-1 byte, so only a 24-character value
// yields a usable key.
QByteArray QXUnionPayXmlParser::deploymentKey() { return pf::Strings::localized(QLatin1String(kDesKeyKey)).toLatin1(); }

// The sign is the lowercase hex of the MD5 of the text's UTF-8 bytes, 32 characters long.
QString QXUnionPayXmlParser::getMD5FromString(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

std::optional<QString> QXUnionPayXmlParser::desEncrypt(const QString& plain, const QByteArray& key) {
    const auto bytes = run(plain.toUtf8(), key, true);
    if (!bytes) {
        qDebug() << "3DESKey_En failed";
        return std::nullopt;
    }
    return QString::fromLatin1(bytes->toBase64());
}

std::optional<QByteArray> QXUnionPayXmlParser::desDecrypt(const QByteArray& cipher, const QByteArray& key) {
    return run(cipher, key, false);
}

// For organisation "A", customer "B" and signing key "K" the text is
// "electricCode=A&userNumber=B&K". The key ends the text with no name, and the values are not
// escaped.
QString QXUnionPayXmlParser::querySignText(const QStringList& p) {
    return QStringLiteral("electricCode=%1&userNumber=%2&%3")
        .arg(item(p, P::OrgNo), item(p, P::ConsNo), item(p, P::MerchantKey));
}

QString QXUnionPayXmlParser::queryDocument(const QStringList& p) {
    return QStringLiteral("<?xml version='1.0' encoding='utf-8' ?><sec  version='1.0.0' application ='getElectricity.req'>"
                          "<electricCode>%1</electricCode><userNumber>%2</userNumber><sign>%3</sign></sec>")
        .arg(esc(item(p, P::OrgNo)), esc(item(p, P::ConsNo)), getMD5FromString(querySignText(p)));
}

// The fields follow the order of the document's elements. The 1.0.2 form puts the two fixed source
// fields first, just as its document adds those elements first.
QString QXUnionPayXmlParser::orderSignText(const QStringList& p, bool withSources) {
    const QString head = withSources ? QStringLiteral("orderSources=01&payChannel=02&") : QString();
    return head + QStringLiteral("electricCode=%1&userNumber=%2&userName=%3&hasCardReader=%4&transType=%5&amount=%6&mobile=%7&%8")
                      .arg(item(p, P::OrgNo), item(p, P::ConsNo), item(p, P::ConsName), item(p, P::HasCardReader),
                           item(p, P::TransType), item(p, P::Amount), item(p, P::Phone), item(p, P::MerchantKey));
}

QString QXUnionPayXmlParser::orderSignTextV102(const QStringList& p) { return orderSignText(p, true); }

QString QXUnionPayXmlParser::orderDocument(const QStringList& p, const QString& version, bool withSources) {
    // The version goes into the sec element's attribute. Only the 1.0.2 form adds the orderSources
    // and payChannel elements, and withSources makes the sign cover them too.
    const QString sources = withSources ? QStringLiteral("<orderSources>01</orderSources><payChannel>02</payChannel>") : QString();
    return QStringLiteral("<?xml version='1.0' encoding='utf-8' ?><sec version='%1' application ='saveElectricOrder.req'>")
               .arg(version) +
           sources +
           QStringLiteral("<electricCode>%1</electricCode><userNumber>%2</userNumber><userName>%3</userName>"
                          "<hasCardReader>%4</hasCardReader><transType>%5</transType><amount>%6</amount>"
                          "<mobile>%7</mobile><sign>%8</sign></sec>")
               .arg(esc(item(p, P::OrgNo)), esc(item(p, P::ConsNo)), esc(item(p, P::ConsName)),
                    esc(item(p, P::HasCardReader)), esc(item(p, P::TransType)), esc(item(p, P::Amount)),
                    esc(item(p, P::Phone)), getMD5FromString(orderSignText(p, withSources)));
}

QString QXUnionPayXmlParser::orderDocumentV102(const QStringList& p) {
    return orderDocument(p, QStringLiteral("1.0.2"), true);
}

QString QXUnionPayXmlParser::orderDocumentV100(const QStringList& p) {
    return orderDocument(p, QStringLiteral("1.0.0"), false);
}

std::optional<QString> QXUnionPayXmlParser::envelope(const QString& document) {
    return desEncrypt(document, deploymentKey());
}

std::optional<QString> QXUnionPayXmlParser::createQueryPostXmlString(const QStringList& p) const {
    return envelope(queryDocument(p));
}

std::optional<QString> QXUnionPayXmlParser::createPostXmlStringV102(const QStringList& p) const {
    return envelope(orderDocumentV102(p));
}

std::optional<QString> QXUnionPayXmlParser::createPostXmlString(const QStringList& p) const {
    return envelope(orderDocumentV100(p));
}

std::optional<QHash<QString, QString>> QXUnionPayXmlParser::parserReturnValue(const QByteArray& reply) const {
    // Surrounding blanks are trimmed first. Any character outside Base64 aborts the decode, which
    // gives nothing.
    const auto cipher = QByteArray::fromBase64Encoding(reply.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!cipher) return std::nullopt;
    const auto plain = desDecrypt(*cipher, deploymentKey());
    if (!plain) return std::nullopt;
    const QXXmlDocument doc = QXXmlDocument::parse(*plain);
    if (!doc.isValid()) return std::nullopt;
    QHash<QString, QString> fields;
    const auto secs = doc.select(QStringLiteral("//sec"));
    // A valid document without a sec element gives an empty map rather than nothing, so callers
    // can tell a deciphered reply from an unreadable one.
    if (secs.isEmpty()) return fields;
    // Only the first sec's direct children are read; when two children share a name, QHash::insert
    // keeps the later text.
    for (const QXXmlElement& child : secs.first().children()) fields.insert(child.name(), child.text());
    return fields;
}
