#include "QXPhotoPairing.h"
#include <QHash>
#include <functional>

namespace {
// The best of what is left from one picture on, the photographs in `used` taken.
struct Best {
    int paired = 0;
    double gap = 0;
    qsizetype photo = -1; // this picture's
    bool betterThan(const Best& other) const {
        return paired > other.paired || (paired == other.paired && gap < other.gap);
    }
};
// A record gives back a few pictures of a few photographs: the pairings are tried all, each
// state (a picture, the photographs taken before it) once. Photographs past the 64th (none
// a submission has) are left out.
constexpr qsizetype kMostPhotos = 64;
} // namespace

QList<qsizetype> QXPhotoPairing::pair(const QList<std::optional<QXPhotoLook>>& pictures,
                                      const QList<std::optional<QXPhotoLook>>& photos) {
    const qsizetype n = pictures.size(), m = std::min(photos.size(), kMostPhotos);
    // The gap of each picture to each photograph it shows.
    QList<QList<std::pair<qsizetype, double>>> shows(n);
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; pictures.at(i) && j < m; ++j)
            if (photos.at(j) && pictures.at(i)->showsSameAs(*photos.at(j)))
                shows[i].append({j, pictures.at(i)->gap(*photos.at(j))});

    QHash<std::pair<qsizetype, quint64>, Best> known;
    std::function<Best(qsizetype, quint64)> best = [&](qsizetype i, quint64 used) -> Best {
        if (i == n) return {};
        if (const auto it = known.constFind({i, used}); it != known.cend()) return *it;
        Best out = best(i + 1, used); // paired with none
        out.photo = -1;
        for (const auto& [j, gap] : shows.at(i)) {
            if (used & (quint64(1) << j)) continue;
            const Best rest = best(i + 1, used | (quint64(1) << j));
            const Best with{rest.paired + 1, rest.gap + gap, j};
            if (with.betterThan(out)) out = with;
        }
        known.insert({i, used}, out);
        return out;
    };
    QList<qsizetype> out;
    quint64 used = 0;
    for (qsizetype i = 0; i < n; ++i) {
        out << best(i, used).photo;
        if (out.last() >= 0) used |= quint64(1) << out.last();
    }
    return out;
}
