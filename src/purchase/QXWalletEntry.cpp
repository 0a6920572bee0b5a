/*
 * Holds the wallet module's single order entry in a function-local static. install replaces that
 * entry, and makeOrder calls it with the fixed channel flag.
 */
#include "QXWalletEntry.h"

namespace {
QXWalletEntry::MakeOrder& entry() {
    static QXWalletEntry::MakeOrder e;
    return e;
}
} // namespace

void QXWalletEntry::install(MakeOrder e) { entry() = std::move(e); }

bool QXWalletEntry::isInstalled() { return bool(entry()); }

bool QXWalletEntry::makeOrder(const QString& orderxml, pf::ViewController* control) {
    if (!entry()) return false;
    entry()(QString::fromLatin1(kFlag), orderxml, control);
    return true;
}
