// The enterprise reply: Base64 text of the DES cipher of a JSON object. A first byte 0
// hands the rest over as the body; any other enciphers the rest first, so the JSON
// reading behind the cipher is reached too.
#include <QCoreApplication>
#include <QJsonValue>
#include "FuzzInput.h"
#include "QXCipher.h"
#include "QXHttpHelper.h"
#include "Strings.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    pf::Strings::setOverride("QXCipherIV", "3a91c07e5d2b4f68");
    pf::Strings::setOverride("QXEnterpriseReplyWord", "mqzvtrke");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    QByteArray body = fuzzBytes(data + 1, size - 1);
    if (data[0] != 0) {
        const auto cipher = QXCipher::EncryptWithKey(QXHttpHelper::enterpriseReplyKey(), QString::fromLatin1(body));
        if (!cipher) return 0;
        body = cipher->toBase64();
    }
    QXHttpResult result;
    result.ok = true;
    result.status = 200;
    result.body = body;
    int answers = 0;
    QXHttpHelper::handleEnterpriseReply(
        result, [&answers](const QJsonValue&) { ++answers; }, [&answers](const QString&) { ++answers; });
    if (answers != 1) __builtin_trap(); // every reply gets exactly one answer
    return 0;
}
