/*
 * A process-wide center keeps observer entries, each with its own increasing id. post records each
 * notification in posted_, then calls the live observers registered under that name, in the order
 * they were added.
 */
#include "NotificationCenter.h"
#include <algorithm>

namespace pf {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter c;
    return c;
}

void NotificationCenter::addObserver(QObject* observer, const QString& name, Block block) {
    if (!observer || !block) return;
    // The same observer may be added twice under one name, and each entry is then called on every
    // post.
    entries_.push_back({observer, name, std::move(block), nextId_++});
}

void NotificationCenter::removeObserver(QObject* observer, const QString& name) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
                       // Each call also drops the entries of destroyed observers, whatever their
                       // name; an empty name removes all of this observer's entries.
                       return e.observer.isNull() || (e.observer == observer && (name.isEmpty() || e.name == name));
                   }),
                   entries_.end());
}

void NotificationCenter::post(const QString& name, const QVariantMap& userInfo) {
    Notification n{name, userInfo};
    posted_.push_back(n);
    // Observers may add or remove observers while being told: work on a snapshot of ids.
    std::vector<quint64> ids;
    for (const auto& e : entries_)
        if (e.name == name && e.observer) ids.push_back(e.id);
    for (quint64 id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end() || !it->observer) continue;
        // The block is copied first so that an observer removing itself mid-call does not destroy
        // the function being run. Entries added during this post are not in the snapshot and wait
        // for the next post.
        Block block = it->block;
        block(n);
    }
}

int NotificationCenter::observerCount(const QString& name) const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.observer && e.name == name; }));
}

void NotificationCenter::reset() {
    entries_.clear();
    posted_.clear();
}

} // namespace pf
