#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>

// What a look-up after a lost answer may take for its submission: a record of the service's
// list that was not there when the list was read right before its save left, that no other
// submission of the account was found or filed as, and that matches its entries; of several,
// the earliest that can be its own. Its save left right after that list was read, so its own
// record is among those the list gained since; a later one is another filing of the same
// entries (the customer's other phone, a record kept under the number as typed), and so is one
// holding photographs this submission never sent, whatever its time. A record that stood
// before never counts, however alike (a recurring fault, a second application of the same
// applicant).
namespace QXNewRecord {

// Of two records, the one the service made first: the earlier time; at the same time (the
// lists count seconds), the lower number, as the service numbers its records upwards.
inline bool madeBefore(const QString& time, const QString& id, const QString& otherTime, const QString& otherId) {
    if (time != otherTime) return time < otherTime;
    if (id.size() != otherId.size()) return id.size() < otherId.size();
    return id < otherId;
}

// The records of `list` not in `before` that match, the one made first first.
template <class Record, class IdOf, class Matches, class TimeOf>
QList<Record> candidates(const QList<Record>& list, const QSet<QString>& before, IdOf idOf, Matches matches,
                         TimeOf timeOf) {
    QList<Record> out;
    for (const Record& r : list) {
        const QString id = idOf(r);
        if (!id.isEmpty() && !before.contains(id) && matches(r)) out << r;
    }
    std::stable_sort(out.begin(), out.end(), [&](const Record& a, const Record& b) {
        return madeBefore(timeOf(a), idOf(a), timeOf(b), idOf(b));
    });
    return out;
}

// The identifiers a list holds, as the "before" of a submission.
template <class Record, class IdOf> QSet<QString> ids(const QList<Record>& list, IdOf idOf) {
    QSet<QString> out;
    for (const Record& r : list) out.insert(idOf(r));
    return out;
}

} // namespace QXNewRecord
