/*
 * Keeps one process-wide map from class name to maker; make looks the name up and calls its maker,
 * returning null for an unknown name.
 */
#include "WalvexScreens.h"
#include <QMap>

namespace {
QMap<QString, WalvexScreens::Maker>& makers() {
    // A function-local static is built on first use, so parts can add their screens before any
    // other use of the map.
    static QMap<QString, WalvexScreens::Maker> all;
    return all;
}
} // namespace

// insert replaces an earlier maker under the same name, so the last add wins.
void WalvexScreens::add(const QString& className, Maker make) { makers().insert(className, std::move(make)); }

bool WalvexScreens::has(const QString& className) { return makers().contains(className); }

pf::ViewController* WalvexScreens::make(const QString& className) {
    const auto it = makers().constFind(className);
    return it == makers().constEnd() ? nullptr : (*it)();
}

QStringList WalvexScreens::names() { return makers().keys(); }
