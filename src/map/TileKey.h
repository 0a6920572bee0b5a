#pragma once
#include <QHashFunctions>
#include <QString>

namespace qxmap {

// One XYZ tile of the Web Mercator pyramid (y counted from the north).
struct TileKey {
    int z = 0, x = 0, y = 0;
    bool operator==(const TileKey& o) const { return z == o.z && x == o.x && y == o.y; }
    quint64 packed() const { return (quint64(z) << 58) | (quint64(x) << 29) | quint64(y); }
    QString path() const { return QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y); }
};

inline size_t qHash(const TileKey& k, size_t seed = 0) { return ::qHash(k.packed(), seed); }

} // namespace qxmap
