/*
 * Builds service addresses from localized path words and an optional encoded argument.
 */
#include "QXConsumptionAddress.h"
#include "QXNetRequest.h"
#include "Strings.h"

QString QXConsumptionAddress::make(const QStringList& words, const QString& argument) {
    QStringList parts;
    for (const QString& w : words) parts << pf::QXLocalizedString(w);
    // A null argument is skipped; an empty one still adds a segment.
    if (!argument.isNull()) parts << QXNetRequest::pathSegment(argument);
    return QXNetRequest::restBase() + parts.join(QLatin1Char('/'));
}
