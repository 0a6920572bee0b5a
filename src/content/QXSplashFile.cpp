#include "QXSplashFile.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include "HomeFile.h"
#include "Paths.h"
#include "QXDBHelper.h"

QString QXSplashFile::safeName(const QString& name) {
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const QString base = name.mid(cut + 1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")) return {};
    for (QChar c : base)
        if (c.category() == QChar::Other_Control) return {};
    for (const char* db : {QXDBHelper::DatabaseFileName, QXDBHelper::PreviousDatabaseFileName})
        if (base.startsWith(QLatin1String(db))) return {};
    return base;
}

QString QXSplashFile::path(const QString& safe) { return QDir(pf::Paths::cachesDirectory()).filePath(safe); }

QByteArray QXSplashFile::read(const QString& name) {
    const QString safe = safeName(name);
    if (safe.isNull()) return {};
    QFile file(path(safe));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

bool QXSplashFile::write(const QString& name, const QByteArray& bytes) {
    const QString safe = safeName(name);
    if (safe.isNull() || QImage::fromData(bytes).isNull()) return false;
    return pf::HomeFile::write(path(safe), bytes);
}

void QXSplashFile::remove(const QString& name) {
    const QString safe = safeName(name);
    if (!safe.isNull()) QFile::remove(path(safe));
}
