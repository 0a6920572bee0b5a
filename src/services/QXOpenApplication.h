#pragma once
#include <QSet>
#include <QString>
#include <optional>
#include "QXBusiXmlBody.h"

// A service application between its first save and its settled outcome, kept per account
// in the user defaults and written before each save leaves: the form is made anew on
// every visit, and a form opened again (or the application started again after a crash)
// carries on with it instead of filing the same entries twice.
struct QXOpenApplication {
    QXTextMap values;          // the entries as saved
    QSet<QString> before;      // the applications the list held before the first save
    bool mayHaveLeft = false;  // a save went out whose outcome is not known
    bool filed = false;        // the service said it filed it
    QString id;                // its identifier, once known

    static std::optional<QXOpenApplication> load(const QString& account);
    void keep(const QString& account) const;
    static void drop(const QString& account);
};
