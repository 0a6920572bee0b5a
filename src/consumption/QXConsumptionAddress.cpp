#include "QXConsumptionAddress.h"
#include <QUrl>
#include "QXNetRequest.h"
#include "Strings.h"

QString QXConsumptionAddress::make(const QStringList& words, const QString& argument) {
    QStringList parts;
    for (const QString& w : words) parts << pf::QXLocalizedString(w);
    // Percent-encoded, so an argument cannot reach into the path or the query.
    if (!argument.isNull()) parts << QString::fromLatin1(QUrl::toPercentEncoding(argument));
    return QXNetRequest::restBase() + parts.join(QLatin1Char('/'));
}
