#include "PhotoAlbum.h"
#include <QDir>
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
    const QString path = QDir(directory()).filePath(QString::asprintf("photo-%04lld.png", qint64(photos().size()) + 1));
    return image.save(path, "PNG") ? path : QString();
}

} // namespace pf
