#include "QXMobileSite.h"
#include "Strings.h"

QString QXMobileSite::address(const char* path) {
    QString host = pf::QXLocalizedString(QLatin1String(kHost));
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host + QLatin1String(path);
}
