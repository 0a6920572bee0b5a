/*
 * Holds the single province record, built once on first use as a function-local static, and finds
 * a region in it by identifier or by name.
 */
#include "OfflineRegion.h"

namespace qxmap {

const OfflineRegion& OfflineRegion::province() {
    static const OfflineRegion p{27, QStringLiteral("澜河"), {29.0, 112.0, 32.0, 116.0},
                                 {{101, QStringLiteral("澜州"), {30.35, 114.0, 30.85, 114.6}, {}},
                                  {102, QStringLiteral("河口"), {29.6, 112.6, 30.0, 113.0}, {}},
                                  {103, QStringLiteral("北岭"), {31.4, 115.2, 31.7, 115.6}, {}}}};
    return p;
}

namespace {
// Checks the province first and then its direct children in order, so on a duplicate identifier or
// name the first match wins, and grandchildren are never visited. The returned pointer stays valid
// because it points into the static record.
const OfflineRegion* firstWhere(const std::function<bool(const OfflineRegion&)>& match) {
    const OfflineRegion& p = OfflineRegion::province();
    if (match(p)) return &p;
    for (const auto& c : p.childCities)
        if (match(c)) return &c;
    return nullptr;
}
} // namespace

const OfflineRegion* OfflineRegion::withID(int cityID) {
    return firstWhere([cityID](const OfflineRegion& r) { return r.cityID == cityID; });
}

const OfflineRegion* OfflineRegion::named(const QString& name) {
    return firstWhere([&name](const OfflineRegion& r) { return r.cityName == name; });
}

} // namespace qxmap
