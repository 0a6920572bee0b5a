/*
 * Builds the purchase parameter arrays from a customer relation: the six-item array of a purchase,
 * or the two-item array that asks for the card panel.
 */
#include "QXPurchaseParameters.h"
#include "QXUserConsRela.h"

QStringList QXPurchaseParameters::create(const QXUserConsRela& cons, bool hasCard, const QString& phone) {
    const QString mode = cons.PREPAYMODE();
    // Only PREPAYMODE "04" or "05" gives TransType "00" (arrears first); any other mode, an empty
    // one included, gives "01".
    const bool arrearsFirst = mode == QLatin1String("04") || mode == QLatin1String("05");
    return {cons.CONSNO(),
            cons.getBuyOrgNO(),
            phone,
            hasCard ? QStringLiteral("02") : QStringLiteral("00"),
            arrearsFirst ? QStringLiteral("00") : QStringLiteral("01"),
            cons.CONSNAME()};
}

QStringList QXPurchaseParameters::cardOnly(const QXUserConsRela& cons) { return {cons.CONSNO(), cons.getBuyOrgNO()}; }
