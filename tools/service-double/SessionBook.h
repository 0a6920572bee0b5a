#pragma once
#include <QHash>
#include <QObject>
#include <QString>

namespace sd {

class ServiceDouble;
struct Request;

// The personal service's sessions, shared by every route that needs one: one live key
// per account. A new login ends the account's earlier session, whose key from then on
// is refused like any unknown one ("sessionisold").
class SessionBook : public QObject {
    Q_OBJECT
public:
    // The double's book, made on first use.
    static SessionBook& of(ServiceDouble& service);

    // Starts the account's session under `key`, ending the one it had.
    void open(const QString& account, const QString& key);
    // Ends the session of that key; false when it was not live.
    bool close(const QString& key);
    void clear();

    // The account whose live session the request's "session_key" header names, or an
    // empty text when the header is missing or the key is unknown or ended.
    QString accountOf(const Request& r) const;
    QString keyOf(const QString& account) const { return keys_.value(account); }

private:
    explicit SessionBook(ServiceDouble& service);
    QHash<QString, QString> keys_;      // account -> its live key
    QHash<QString, QString> accounts_;  // live key -> account
};

} // namespace sd
