/*
 * Collects the lower-cased hosts of the service addresses the application uses, and tests a URL
 * against them. The list is rebuilt on every call, so it always follows the strings table as it
 * reads at that moment.
 */
#include "QXOwnSites.h"
#include "AppDelegate.h"
#include "QXContetnManageDAO.h"
#include "QXHttpHelper.h"
#include "QXMobileSite.h"
#include "QXNetRequest.h"
#include "Strings.h"
#include "WalvexAddress.h"

QStringList QXOwnSites::hosts() {
    const QString addresses[] = {QXNetRequest::restBase(),
                                 QXHttpHelper::enterpriseBase(),
                                 pf::Strings::localized(QXContetnManageDAO::VersionAddress),
                                 pf::Strings::localized(QXMobileSite::kHost),
                                 pf::Strings::localized(QXSession::ShareRedirectAddress),
                                 WalvexAddress::serviceBase(),
                                 WalvexAddress::agreementBase()};
    QStringList found;
    for (const QString& address : addresses) {
        // An address that does not parse, or has no host, gives an empty host and is skipped. A
        // duplicate host is kept once, in first-seen order.
        const QString host = QUrl(address).host().toLower();
        if (!host.isEmpty() && !found.contains(host)) found += host;
    }
    return found;
}

bool QXOwnSites::contains(const QUrl& url) {
    const QString host = url.host().toLower();
    // The comparison is case-insensitive because both sides are lower-cased.
    return host.isEmpty() || hosts().contains(host);
}
