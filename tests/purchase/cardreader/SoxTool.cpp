/*
 * Wraps the sox and soxi programs and plain file reads and writes for the sound tests. run starts
 * a process and returns its output, or a null array on timeout, crash or non-zero exit. info and
 * stat parse that output into one value. fixture places names in the test folder.
 */
#include "SoxTool.h"
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include "QxTest.h"

// Both programs must be found, since info runs soxi and stat runs sox.
bool SoxTool::available() {
    return !QStandardPaths::findExecutable("sox").isEmpty() && !QStandardPaths::findExecutable("soxi").isEmpty();
}

QByteArray SoxTool::run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    // Callers such as CardReaderSox::sox tell failure from success by isNull, so a failed run
    // returns a null array.
    if (!p.waitForFinished(QxTest::kHangLimitMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    // sox writes its stats to stderr; a run that prints nothing still succeeded (empty, not null).
    QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
    // Concatenating two empty outputs can give a null array; it is forced to empty so a silent
    // success is not taken for failure.
    if (out.isNull()) out = QByteArray("");
    return out;
}

QString SoxTool::info(const QString& file, const QString& option) {
    return QString::fromLatin1(run("soxi", {option, file})).trimmed();
}

double SoxTool::stat(const QString& file, const QString& field) {
    const QString text = QString::fromLatin1(run("sox", {file, "-n", "stats"}));
    // The pattern is anchored per line and the field name is escaped, so "Min level   -1.000000"
    // captures -1.000000.
    const QRegularExpression line("^" + QRegularExpression::escape(field) + "\\s+(-?[0-9.]+)",
                                  QRegularExpression::MultilineOption);
    const auto m = line.match(text);
    // NaN when the run failed or the field is absent.
    return m.hasMatch() ? m.captured(1).toDouble() : qQNaN();
}

QString SoxTool::fixture(const QString& name) {
    return QxTest::sourceDir() + "/tests/purchase/cardreader/fixtures/" + name;
}

QByteArray SoxTool::readFile(const QString& path) {
    QFile f(path);
    // An unopenable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool SoxTool::writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // True only when every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
