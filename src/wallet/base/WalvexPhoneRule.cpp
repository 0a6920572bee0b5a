/*
 * Gives the get-code notice for a number: missing when empty, wrong when checkMdn rejects it, else
 * empty text.
 */
#include "WalvexPhoneRule.h"
#include "WalvexValidateCheck.h"

QString WalvexPhoneRule::problem(const QString& number) {
    if (number.isEmpty()) return QString::fromUtf8(kMissing);
    if (!WalvexValidateCheck().checkMdn(number)) return QString::fromUtf8(kWrong);
    return {};
}
