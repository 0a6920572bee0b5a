#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The openssl command line as an independent check of the kit's output.
class OpenSslCli {
public:
    // Runs openssl with `input` on stdin; the stdout bytes, or a null array when
    // the command fails.
    static QByteArray run(const QStringList& args, const QByteArray& input = {});

    static QByteArray rsaDecryptPkcs1(const QString& keyPath, const QByteArray& cipher);
    static QByteArray rsaDecryptRaw(const QString& keyPath, const QByteArray& cipher);
    static QByteArray rsaEncryptRaw(const QString& keyPath, const QByteArray& block);
    // RC4 of `data` after discarding `drop` keystream bytes.
    static QByteArray rc4(const QByteArray& key, const QByteArray& data, int drop = 0);
    static QByteArray desEcb(const QByteArray& key8, const QByteArray& data, bool decrypt = false);
    static QByteArray des3TwoKeyEcb(const QByteArray& key16, const QByteArray& data, bool decrypt = false);
    // Lower-case hex digest ("md5", "sha1").
    static QByteArray digestHex(const QString& algorithm, const QByteArray& data);
};

// An RSA key pair made for the tests; the private half never leaves them.
struct TestKeyPair {
    QString privateKeyPath;
    QByteArray modulusHex; // upper-case, as "openssl rsa -modulus" prints it
    int bytes = 0;
};

// Key pairs generated once per test run: 1024 and 2048 bits, and one of 1020
// bits whose leading byte is small.
const TestKeyPair& testKey(int bits);
