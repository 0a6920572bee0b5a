#pragma once
#include <QList>
#include <QSet>
#include <QString>

// What a look-up after a lost answer may take for its submission: a record of the
// service's list that was not there before the submission's first attempt and that
// matches its entries; of several, the earliest. Its save left right after its list was
// read, so its own record is the first the list gained with those entries; a later one is
// another filing of the same entries (the customer's other phone, a record kept under the
// number as typed), never this one's. A record that stood before never counts, however
// alike (a recurring fault, a second application of the same applicant).
namespace QXNewRecord {

// Of two records, the one the service made first: the earlier time; at the same time (the
// lists count seconds), the lower number, as the service numbers its records upwards.
inline bool madeBefore(const QString& time, const QString& id, const QString& otherTime, const QString& otherId) {
    if (time != otherTime) return time < otherTime;
    if (id.size() != otherId.size()) return id.size() < otherId.size();
    return id < otherId;
}

template <class Record, class IdOf, class Matches, class TimeOf>
const Record* find(const QList<Record>& list, const QSet<QString>& before, IdOf idOf, Matches matches, TimeOf timeOf) {
    const Record* found = nullptr;
    for (const Record& r : list) {
        const QString id = idOf(r);
        if (id.isEmpty() || before.contains(id) || !matches(r)) continue;
        if (!found || madeBefore(timeOf(r), id, timeOf(*found), idOf(*found))) found = &r;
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
