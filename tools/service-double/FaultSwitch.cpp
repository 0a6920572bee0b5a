/*
 * Parses a fault line into method, path, kind and an optional count, then applies the matching
 * entry of one kind table to the double. The same table supplies the kind names and the help text,
 * so adding an entry updates parsing, help and error messages together.
 */
#include "FaultSwitch.h"
#include <iterator>
#include "ServiceDouble.h"

namespace sd {

namespace {

// One table for what is taken and what the help says, so that neither names a kind the other
// lacks.
struct Kind {
    const char* name;
    const char* what;
    void (*apply)(ServiceDouble& service, const QByteArray& method, const QString& path, int times);
};

const Kind kKinds[] = {
    {"close", "closed unanswered",
     [](ServiceDouble& s, const QByteArray& m, const QString& p, int t) { s.script(m, p, Reply::closeConnection(), t); }},
    {"silent", "never answered",
     [](ServiceDouble& s, const QByteArray& m, const QString& p, int t) { s.script(m, p, Reply::noAnswer(), t); }},
    // Held replies are never released.
    {"lose", "acted on, then never answered",
     [](ServiceDouble& s, const QByteArray& m, const QString& p, int t) { s.hold(m, p, t); }},
    {"drop", "acted on, then closed unanswered",
     [](ServiceDouble& s, const QByteArray& m, const QString& p, int t) { s.dropAnswers(m, p, t); }},
};

// "a, b, c or d", each word made by `word`.
template <typename Word>
QString listed(Word word) {
    QString text;
    const int n = int(std::size(kKinds));
    for (int i = 0; i < n; ++i) {
        // With the four kinds, i 1 and 2 add ", " and i 3 adds " or ", which gives "close, silent,
        // lose or drop".
        if (i > 0) text += i == n - 1 ? QStringLiteral(" or ") : QStringLiteral(", ");
        text += word(kKinds[i]);
    }
    return text;
}

} // namespace

QStringList FaultSwitch::kinds() {
    QStringList names;
    for (const Kind& kind : kKinds) names << QString::fromLatin1(kind.name);
    return names;
}

QString FaultSwitch::kindsHelp() {
    return listed([](const Kind& k) { return QStringLiteral("%1 (%2)").arg(QLatin1String(k.name), QLatin1String(k.what)); });
}

bool FaultSwitch::apply(ServiceDouble& service, const QString& line, QString* error) {
    // Only spaces separate words, and runs of them are skipped, so "GET  /x close" reads as three
    // words.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("fault \"%1\": %2").arg(line, why);
        return false;
    };
    if (words.size() < 3 || words.size() > 4) return fail(QStringLiteral("expected METHOD PATH KIND [TIMES]"));
    const QByteArray method = words[0].toLatin1();
    const QString& path = words[1];
    if (!path.startsWith(QLatin1Char('/'))) return fail(QStringLiteral("the path starts with /"));
    // A count of -1 is passed to the double to mean every matching request.
    int times = -1;
    if (words.size() == 4) {
        bool ok = false;
        times = words[3].toInt(&ok);
        // Values such as "0", "-2" or "two" are refused.
        if (!ok || times < 1) return fail(QStringLiteral("TIMES is a whole number above 0"));
    }
    // Kind names must match exactly, with case; the method is passed on as written.
    for (const Kind& kind : kKinds)
        if (words[2] == QLatin1String(kind.name)) {
            kind.apply(service, method, path, times);
            return true;
        }
    return fail(QStringLiteral("KIND is ") + listed([](const Kind& k) { return QString::fromLatin1(k.name); }));
}

} // namespace sd
