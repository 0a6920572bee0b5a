/*
 * Looks up each address in the localized strings table, using the built-in default as the key, and
 * builds request URLs and bank-logo URLs from the result.
 */
#include "WalvexAddress.h"
#include "Strings.h"

QString WalvexAddress::serviceBase() { return pf::Strings::localized(kDefaultServiceBase); }
QString WalvexAddress::logoHost() { return pf::Strings::localized(kDefaultLogoHost); }
QString WalvexAddress::agreementBase() { return pf::Strings::localized(kDefaultAgreementBase); }
QString WalvexAddress::sessionPlaceholder() { return pf::Strings::localized(kDefaultSessionPlaceholder); }

QString WalvexAddress::requestUrl(const QString& path) {
    return QStringLiteral("%1/%2.dom").arg(serviceBase(), path);
}

QString WalvexAddress::bankLogoUrl(const QString& bankNo) {
    // The bank number goes into the path exactly as passed; any change of case is left to the
    // caller.
    return QStringLiteral("%1/mobresource/bank/img/%2.png").arg(logoHost(), bankNo);
}
