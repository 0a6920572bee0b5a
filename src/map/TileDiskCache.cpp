#include "TileDiskCache.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include "HomeFile.h"
#include "Paths.h"

namespace qxmap {

namespace {
// What the cache counts of the file at path.
qint64 countedSize(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}
} // namespace

TileDiskCache::TileDiskCache(const QString& directory, qint64 bound) : dir_(directory), bound_(bound) {
    QDirIterator it(dir_, {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) total_ += it.nextFileInfo().size();
}

QString TileDiskCache::defaultDirectory() { return pf::Paths::cachesDirectory() + QStringLiteral("/MapTiles"); }

QString TileDiskCache::fileOf(const TileKey& key) const { return dir_ + '/' + key.path() + QStringLiteral(".png"); }

QByteArray TileDiskCache::get(const TileKey& key) {
    const QString path = fileOf(key);
    const pf::HomeFile::Contents tile = pf::HomeFile::read(path, pf::HomeFile::OnDamage::LeaveInPlace, kMaxTileBytes);
    if (tile.state == pf::HomeFile::State::Damaged) dropFile(path, tile.why);
    return tile.bytes;
}

void TileDiskCache::drop(const TileKey& key, const QString& why) { dropFile(fileOf(key), why); }

void TileDiskCache::dropFile(const QString& path, const QString& why) {
    const qint64 counted = countedSize(path);
    const bool dropped = pf::HomeFile::clear(path);
    qWarning("%s is damaged (%s); %s", qPrintable(path), qPrintable(why),
             dropped ? "dropped from the cache" : "it could not be dropped");
    if (dropped) total_ = std::max<qint64>(0, total_ - counted);
}

void TileDiskCache::put(const TileKey& key, const QByteArray& data) {
    if (data.size() > kMaxTileBytes) return;
    const QString path = fileOf(key);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const qint64 old = countedSize(path);
    // A new file of the cache's own takes the tile's place: whatever stood there (a link, a
    // pipe) is replaced, never written through or opened. One a put cut short left goes first
    // (the first read in the folder in a run also clears it).
    const QString fresh = path + QStringLiteral(".new");
    pf::HomeFile::clear(fresh);
    QFile f(fresh);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(data) != data.size() || !f.flush()) {
        f.remove();
        return;
    }
    f.close();
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(fresh);
        return;
    }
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
