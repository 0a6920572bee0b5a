#pragma once
#include <QByteArray>
#include "OpenSslCli.h"

// Opens an envelope the way its receiving server does, with the private key and
// the openssl command line only.
struct OpenedEnvelope {
    bool ok = false;
    QByteArray record;      // the Base64-decoded bytes
    QByteArray blobLength;  // first field, eight digits
    QByteArray blobHeader;  // the twelve header bytes
    QByteArray sessionKey;  // the unwrapped one-time RC4 key
    QByteArray textLength;  // second length field
    QByteArray plaintext;
};

OpenedEnvelope openEnvelope(const QByteArray& base64, const TestKeyPair& key, int drop = 512);
