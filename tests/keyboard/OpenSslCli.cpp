/*
 * Runs the openssl command line for the tests. run starts openssl with the given arguments, feeds
 * the input on standard input and returns standard output, or a null array on any failure. The
 * other helpers build the arguments for RSA decryption and raw encryption, RC4, DES and two-key
 * triple DES in ECB mode, and digests. testKey generates one RSA key per size on first request, in
 * a temporary directory shared by the run, and caches it with its hex modulus.
 */
#include "OpenSslCli.h"
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include "QxTest.h"

namespace {
// Appended to the RC4 and single-DES commands because OpenSSL 3 offers those ciphers only through
// its legacy provider; the default provider is named as well so it stays loaded.
const QStringList kLegacy = {"-provider", "legacy", "-provider", "default"};

QTemporaryDir& keyDirectory() {
    // A single directory for the whole run; it is removed when the program exits, together with
    // the generated keys.
    static QTemporaryDir dir;
    return dir;
}
}

QByteArray OpenSslCli::run(const QStringList& args, const QByteArray& input) {
    QProcess process;
    process.start("openssl", args);
    // A failure to start, a timeout, a crash or a nonzero exit code each give a null array, which
    // callers read as failure.
    if (!process.waitForStarted(QxTest::kHangLimitMs)) return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(QxTest::kHangLimitMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    QByteArray out = process.readAllStandardOutput();
    // A successful run with no output returns an empty but non-null array, so callers can tell an
    // empty success from a failure.
    if (out.isNull()) out = QByteArray("");
    return out;
}

QByteArray OpenSslCli::rsaDecryptPkcs1(const QString& keyPath, const QByteArray& cipher) {
    return run({"pkeyutl", "-decrypt", "-inkey", keyPath}, cipher);
}

QByteArray OpenSslCli::rsaDecryptRaw(const QString& keyPath, const QByteArray& cipher) {
    return run({"pkeyutl", "-decrypt", "-inkey", keyPath, "-pkeyopt", "rsa_padding_mode:none"}, cipher);
}

QByteArray OpenSslCli::rsaEncryptRaw(const QString& keyPath, const QByteArray& block) {
    return run({"pkeyutl", "-encrypt", "-inkey", keyPath, "-pkeyopt", "rsa_padding_mode:none"}, block);
}

QByteArray OpenSslCli::rc4(const QByteArray& key, const QByteArray& data, int drop) {
    const QByteArray out = run(QStringList{"enc", "-rc4", "-K", QString::fromLatin1(key.toHex()), "-nosalt"} + kLegacy,
                               QByteArray(drop, '\0') + data);
    return out.isNull() ? out : out.mid(drop);
}

QByteArray OpenSslCli::desEcb(const QByteArray& key8, const QByteArray& data, bool decrypt) {
    QStringList args{"enc", "-des-ecb", "-K", QString::fromLatin1(key8.toHex()), "-nopad"};
    if (decrypt) args << "-d";
    return run(args + kLegacy, data);
}

QByteArray OpenSslCli::des3TwoKeyEcb(const QByteArray& key16, const QByteArray& data, bool decrypt) {
    QStringList args{"enc", "-des-ede-ecb", "-K", QString::fromLatin1(key16.toHex()), "-nopad"};
    if (decrypt) args << "-d";
    return run(args, data);
}

QByteArray OpenSslCli::digestHex(const QString& algorithm, const QByteArray& data) {
    // "-r" prints "<hex> *stdin".
    const QByteArray out = run({"dgst", "-" + algorithm, "-r"}, data);
    // Keeps the text before the first space, which is the hex digest.
    return out.split(' ').value(0);
}

const TestKeyPair& testKey(int bits) {
    static QMap<int, TestKeyPair> keys;
    auto found = keys.find(bits);
    // Keys are cached per bit size, so each size is generated only once per run.
    if (found != keys.end()) return *found;
    TestKeyPair pair;
    pair.privateKeyPath = QDir(keyDirectory().path()).filePath(QString("key%1.pem").arg(bits));
    // 1020 bits: the modulus' leading byte is below 0x10, under any ASCII text.
    OpenSslCli::run({"genrsa", "-out", pair.privateKeyPath, QString::number(bits)});
    const QByteArray printed = OpenSslCli::run({"rsa", "-in", pair.privateKeyPath, "-noout", "-modulus"});
    // Removes the "Modulus=" prefix that openssl prints, leaving only the hex digits.
    pair.modulusHex = printed.trimmed().mid(QByteArray("Modulus=").size());
    // The byte length is rounded up from the bits: 1024 gives 128 and 2048 gives 256.
    pair.bytes = (bits + 7) / 8;
    return *keys.insert(bits, pair);
}
