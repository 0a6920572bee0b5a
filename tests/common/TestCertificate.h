#pragma once
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A self-signed certificate for 127.0.0.1, made by the openssl tool into `dir` (cert.pem,
// key.pem), for servers of tests that speak TLS on loopback.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
    QString certificateFile;

    static TestCertificate make(const QString& dir);
    bool isNull() const { return certificate.isNull() || key.isNull(); }
};
