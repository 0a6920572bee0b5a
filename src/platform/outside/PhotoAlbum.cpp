#include "PhotoAlbum.h"
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include "HomeFile.h"
#include "Paths.h"

namespace pf {

QString PhotoAlbum::directory() { return QDir(Paths::documentsDirectory()).filePath(QStringLiteral("album")); }

QStringList PhotoAlbum::photos() {
    QStringList names = QDir(directory()).entryList({QStringLiteral("photo-*.png")}, QDir::Files, QDir::Name);
    for (QString& name : names) name = QDir(directory()).filePath(name);
    return names;
}

QString PhotoAlbum::save(const QImage& image) {
    if (image.isNull() || !QDir().mkpath(directory())) return {};
    // The next number not taken, so that no earlier picture is written over.
    qint64 n = qint64(photos().size());
    QString path;
    do path = QDir(directory()).filePath(QString::asprintf("photo-%04lld.png", ++n));
    while (QFileInfo::exists(path));
    // Written whole or not at all: a cut picture would be listed among the album's.
    QByteArray png;
    QBuffer buffer(&png);
    const bool encoded = buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG");
    return encoded && HomeFile::write(path, png) ? path : QString();
}

} // namespace pf
