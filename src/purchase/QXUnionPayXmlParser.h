#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The bank-card merchant order service's documents: the query ("getElectricity.req") and
// the order ("saveElectricOrder.req", version 1.0.2; 1.0.0 is kept for the service's older
// form), each with an MD5 sign over "key=value&…&<merchant signing key>", enciphered with
// triple DES (24-byte key, ECB, PKCS#7) and sent as Base64 text; replies come back the
// same way and are read into element name -> text of the first <sec>'s children.
//
// Values are escaped in the document (a name with "&" or "<" stays one value); the sign
// text keeps them raw. A cipher failure gives nothing, so nothing is sent.
// Deployment values (strings table): "QXMerchantDesKey" (24 characters whose ASCII
// bytes are the key) and the merchant signing key (parameter item 7).
class QXUnionPayXmlParser {
public:
    static constexpr const char* kDesKeyKey = "QXMerchantDesKey";

    std::optional<QString> createQueryPostXmlString(const QStringList& parameters) const;
    std::optional<QString> createPostXmlStringV102(const QStringList& parameters) const;
    std::optional<QString> createPostXmlString(const QStringList& parameters) const;
    // Nothing when the reply does not decipher or is not XML; empty without a <sec>.
    std::optional<QHash<QString, QString>> parserReturnValue(const QByteArray& reply) const;

    // The plain documents and sign texts (what is enciphered), for checking.
    static QString queryDocument(const QStringList& parameters);
    static QString orderDocumentV102(const QStringList& parameters);
    static QString orderDocumentV100(const QStringList& parameters);
    static QString querySignText(const QStringList& parameters);
    static QString orderSignTextV102(const QStringList& parameters);

    static std::optional<QString> desEncrypt(const QString& plain, const QByteArray& key);
    static std::optional<QByteArray> desDecrypt(const QByteArray& cipher, const QByteArray& key);
    static QString getMD5FromString(const QString& text);
    static QByteArray deploymentKey();

private:
    static std::optional<QString> envelope(const QString& document);
    static QString orderDocument(const QStringList& p, const QString& version, bool withSources);
    static QString orderSignText(const QStringList& p, bool withSources);
};
