// The bank-card merchant service's reply: Base64, triple DES, then the XML read into
// fields. The bytes go in twice: as the reply itself (Base64 and cipher checks), and
// enciphered under the key in force so that the XML reading sees them as plain text.
#include "FuzzInput.h"
#include "QXUnionPayXmlParser.h"
#include "Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool keyed = [] {
        pf::Strings::setOverride(QString::fromLatin1(QXUnionPayXmlParser::kDesKeyKey),
                                 QStringLiteral("fuzzfuzzfuzzfuzzfuzzfuzz"));
        return true;
    }();
    (void)keyed;
    const QByteArray bytes = fuzzBytes(data, size);
    const QXUnionPayXmlParser parser;
    (void)parser.parserReturnValue(bytes);
    (void)QXUnionPayXmlParser::desDecrypt(bytes, QXUnionPayXmlParser::deploymentKey());
    if (const auto cipher = QXUnionPayXmlParser::desEncrypt(QString::fromUtf8(bytes), QXUnionPayXmlParser::deploymentKey()))
        (void)parser.parserReturnValue(cipher->toLatin1());
    return 0;
}
