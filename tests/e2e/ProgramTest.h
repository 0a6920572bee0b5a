#pragma once
#include <QProcess>
#include <QTemporaryDir>
#include "QxTest.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

// Tests of the real programs as processes: a temporary folder of the test's own, and the
// standalone service double listening on 127.0.0.1 with its strings table in strings.txt there.
class ProgramTest : public QxTest {
protected:
    QTemporaryDir dir;
    QProcess service;

    void SetUp() override {
        QxTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        service.start(SERVICE_DOUBLE_EXE, {"--port", "0", "--strings-out", path("strings.txt")});
        ASSERT_TRUE(service.waitForStarted(QxTest::kHangLimitMs));
        // The double says where it listens once its strings file is written.
        ASSERT_TRUE(waitUntil([&] { return service.canReadLine(); })) << "the service double did not start";
    }
    void TearDown() override {
        service.kill();
        service.waitForFinished(QxTest::kHangLimitMs);
        QxTest::TearDown();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
};
