/*
 * Keeps two mirrored hashes, account to live key and live key to account, so a session can be
 * found from either side. open, close and clear always change both together, and accountOf takes
 * the key from a request's "session_key" header; of() hands out the one book that hangs off the
 * double as its direct child.
 */
#include "SessionBook.h"
#include "ServiceDouble.h"

namespace sd {

SessionBook::SessionBook(ServiceDouble& service) : QObject(&service) {}

SessionBook& SessionBook::of(ServiceDouble& service) {
    if (auto* book = service.findChild<SessionBook*>(QString(), Qt::FindDirectChildrenOnly)) return *book;
    return *new SessionBook(service);
}

void SessionBook::open(const QString& account, const QString& key) {
    // Unlinks the account's earlier key and the key's earlier owner before inserting, so neither
    // hash keeps a stale reverse entry: reopening account A under K2 drops K1 from accounts_.
    accounts_.remove(keys_.value(account));
    keys_.remove(accounts_.value(key));
    keys_.insert(account, key);
    accounts_.insert(key, account);
}

bool SessionBook::close(const QString& key) {
    const auto it = accounts_.constFind(key);
    if (key.isEmpty() || it == accounts_.constEnd()) return false;
    keys_.remove(*it);
    accounts_.erase(it);
    return true;
}

void SessionBook::clear() {
    keys_.clear();
    accounts_.clear();
}

QString SessionBook::accountOf(const Request& r) const {
    const QString key = QString::fromUtf8(r.header("session_key"));
    return key.isEmpty() ? QString() : accounts_.value(key);
}

} // namespace sd
