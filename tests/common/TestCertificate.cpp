#include "TestCertificate.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include "QxTest.h"

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TestCertificate TestCertificate::make(const QString& dir) {
    QDir().mkpath(dir);
    QProcess p;
    p.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                        "-keyout", dir + "/key.pem", "-out", dir + "/cert.pem", "-days", "2", "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=IP:127.0.0.1"});
    // If the tool fails to start, hangs past the limit or exits with an error, the result is
    // empty, which isNull reports.
    if (!p.waitForFinished(QxTest::kHangLimitMs) || p.exitCode() != 0) return {};
    return {QSslCertificate(readAll(dir + "/cert.pem"), QSsl::Pem), QSslKey(readAll(dir + "/key.pem"), QSsl::Ec, QSsl::Pem),
            dir + "/cert.pem"};
}
