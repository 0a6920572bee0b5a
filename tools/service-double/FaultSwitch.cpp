#include "FaultSwitch.h"
#include <QStringList>
#include "ServiceDouble.h"

namespace sd {

bool FaultSwitch::apply(ServiceDouble& service, const QString& line, QString* error) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("fault \"%1\": %2").arg(line, why);
        return false;
    };
    if (words.size() < 3 || words.size() > 4) return fail(QStringLiteral("expected METHOD PATH KIND [TIMES]"));
    const QByteArray method = words[0].toLatin1();
    const QString& path = words[1];
    if (!path.startsWith(QLatin1Char('/'))) return fail(QStringLiteral("the path starts with /"));
    int times = -1;
    if (words.size() == 4) {
        bool ok = false;
        times = words[3].toInt(&ok);
        if (!ok || times < 1) return fail(QStringLiteral("TIMES is a whole number above 0"));
    }
    const QString& kind = words[2];
    if (kind == QLatin1String("close")) service.script(method, path, Reply::closeConnection(), times);
    else if (kind == QLatin1String("silent")) service.script(method, path, Reply::noAnswer(), times);
    else if (kind == QLatin1String("lose")) service.hold(method, path, times); // held replies are never released
    else if (kind == QLatin1String("drop")) service.dropAnswers(method, path, times);
    else return fail(QStringLiteral("KIND is close, silent, lose or drop"));
    return true;
}

} // namespace sd
