/*
 * Splits a Base64 record into two length fields, a twelve-byte header, a key-sized wrapped session
 * key and the cipher. It unwraps the session key with openssl and the private key, then deciphers
 * the text with RC4. ok is set only after every size check passes.
 */
#include "EnvelopeReader.h"
#include <algorithm>

OpenedEnvelope openEnvelope(const QByteArray& base64, const TestKeyPair& key, int drop) {
    OpenedEnvelope e;
    e.record = QByteArray::fromBase64(base64, QByteArray::AbortOnBase64DecodingErrors);
    const int k = key.bytes;
    if (e.record.size() < 28 + k) return e;
    e.blobLength = e.record.left(8);
    e.blobHeader = e.record.mid(8, 12);
    QByteArray wrapped = e.record.mid(20, k);
    // The wrapped key is stored byte-reversed, so it is turned back before RSA decryption.
    std::reverse(wrapped.begin(), wrapped.end());
    e.sessionKey = OpenSslCli::rsaDecryptPkcs1(key.privateKeyPath, wrapped);
    e.textLength = e.record.mid(20 + k, 8);
    const QByteArray cipher = e.record.mid(28 + k);
    if (e.sessionKey.size() != 16 || e.textLength.toInt() != cipher.size()) return e;
    e.plaintext = OpenSslCli::rc4(e.sessionKey, cipher, drop);
    e.ok = !e.plaintext.isNull() || cipher.isEmpty();
    return e;
}
