#pragma once
#include <QList>
#include <QSet>
#include <QString>

// What a look-up after a lost answer may take for its submission: a record of the
// service's list that was not there before the submission's first attempt and that
// matches its entries; of several, the newest. A record that stood before never counts,
// however alike (a recurring fault, a second application of the same applicant).
namespace QXNewRecord {

template <class Record, class IdOf, class Matches, class TimeOf>
const Record* find(const QList<Record>& list, const QSet<QString>& before, IdOf idOf, Matches matches, TimeOf timeOf) {
    const Record* found = nullptr;
    for (const Record& r : list) {
        const QString id = idOf(r);
        if (id.isEmpty() || before.contains(id) || !matches(r)) continue;
        if (!found || timeOf(r) > timeOf(*found)) found = &r;
    }
    return found;
}

// The identifiers a list holds, as the "before" of a submission.
template <class Record, class IdOf> QSet<QString> ids(const QList<Record>& list, IdOf idOf) {
    QSet<QString> out;
    for (const Record& r : list) out.insert(idOf(r));
    return out;
}

} // namespace QXNewRecord
