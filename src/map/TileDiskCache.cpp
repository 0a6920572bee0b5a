#include "TileDiskCache.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include "Paths.h"

namespace qxmap {

TileDiskCache::TileDiskCache(const QString& directory, qint64 bound) : dir_(directory), bound_(bound) {
    QDirIterator it(dir_, {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) total_ += it.nextFileInfo().size();
}

QString TileDiskCache::defaultDirectory() { return pf::Paths::cachesDirectory() + QStringLiteral("/MapTiles"); }

QString TileDiskCache::fileOf(const TileKey& key) const { return dir_ + '/' + key.path() + QStringLiteral(".png"); }

QByteArray TileDiskCache::get(const TileKey& key) const {
    QFile f(fileOf(key));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TileDiskCache::put(const TileKey& key, const QByteArray& data) {
    const QString path = fileOf(key);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const qint64 old = QFileInfo(path).size();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) return;
    f.close();
    total_ += data.size() - old;
    if (total_ > bound_) prune(path);
}

void TileDiskCache::prune(const QString& keep) {
    QList<QFileInfo> files;
    QDirIterator it(dir_, {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(it.nextFileInfo());
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    total_ = 0;
    for (const auto& f : files) total_ += f.size();
    const qint64 target = bound_ - bound_ / 10;
    for (const auto& f : files) {
        if (total_ <= target) break;
        if (f.absoluteFilePath() == QFileInfo(keep).absoluteFilePath()) continue; // the tile just fetched
        if (QFile::remove(f.absoluteFilePath())) total_ -= f.size();
    }
}

} // namespace qxmap
