/*
 * Forwards each account page change to the application's viewChange as a push with no data. The
 * side becomes "fromLeft" or "fromRight", and the duration and sender are passed on.
 */
#include "QXAccountNavigation.h"
#include <QVariant>
#include "AppDelegate.h"

void QXAccountNavigation::show(const QString& identifier, From from, pf::ViewController* sender, double seconds) {
    AppDelegate::App()->viewChange(identifier, QVariant(), true, QStringLiteral("push"),
                                   from == From::Left ? QStringLiteral("fromLeft") : QStringLiteral("fromRight"),
                                   seconds, sender);
}
