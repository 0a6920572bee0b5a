/*
 * Each splash-image operation first reduces the given name with safeName, then acts on that name
 * inside the caches directory through pf::HomeFile or QFile. A null safe name stops each operation
 * before it touches the disk.
 */
#include "QXSplashFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include "HomeFile.h"
#include "Paths.h"
#include "QXDBHelper.h"

QString QXSplashFile::safeName(const QString& name) {
    // lastIndexOf gives -1 when a separator is absent, so with neither present cut + 1 is 0 and
    // the whole name is kept; "a/b\\c.png" keeps "c.png".
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const QString base = name.mid(cut + 1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")) return {};
    for (QChar c : base)
        if (c.category() == QChar::Other_Control) return {};
    // A prefix test, so any name that merely begins with a database file name is refused as well.
    for (const char* db : {QXDBHelper::DatabaseFileName, QXDBHelper::PreviousDatabaseFileName})
        if (base.startsWith(QLatin1String(db))) return {};
    // Names the home keeps for its own files' leftovers, which a start tidies away.
    if (base.endsWith(QLatin1String(".new")) || base.contains(QLatin1String(".damaged-"))) return {};
    return base;
}

QString QXSplashFile::path(const QString& safe) { return QDir(pf::Paths::cachesDirectory()).filePath(safe); }

QByteArray QXSplashFile::read(const QString& name) {
    const QString safe = safeName(name);
    if (safe.isNull()) return {};
    const pf::HomeFile::Contents stored = pf::HomeFile::read(path(safe));
    // Any state other than Read gives the caller an empty array, whatever HomeFile did with the
    // file.
    return stored.state == pf::HomeFile::State::Read ? stored.bytes : QByteArray();
}

bool QXSplashFile::write(const QString& name, const QByteArray& bytes) {
    const QString safe = safeName(name);
    // Decoding the bytes first refuses anything that is not an image before the disk changes.
    if (safe.isNull() || QImage::fromData(bytes).isNull()) return false;
    // The image is a file of ours: a folder where it goes is damage, kept aside like any.
    if (QFileInfo(path(safe)).isDir()) (void)pf::HomeFile::keepAside(path(safe), QStringLiteral("a folder stands in its place"));
    return pf::HomeFile::write(path(safe), bytes);
}

void QXSplashFile::keepAside(const QString& name, const QString& why) {
    const QString safe = safeName(name);
    if (!safe.isNull()) (void)pf::HomeFile::keepAside(path(safe), why);
}

void QXSplashFile::remove(const QString& name) {
    const QString safe = safeName(name);
    // A missing file makes QFile::remove return false, which is ignored here.
    if (!safe.isNull()) QFile::remove(path(safe));
}
