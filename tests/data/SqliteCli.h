#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include "QxTest.h"

// Runs SQL through the sqlite3 command-line tool: an independent reader and writer
// of database files for the tests. Returns the output lines ("|" between columns).
inline QStringList sqliteCli(const QString& file, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql});
    if (!p.waitForFinished(QxTest::kHangLimitMs) || p.exitCode() != 0)
        return {QStringLiteral("sqlite3 failed: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
