#pragma once
#include <QSet>
#include <QString>
#include <optional>
#include "QXBusiXmlBody.h"

// A service application or a fault report between its first save and its settled outcome,
// kept per account in the user defaults and written before each save leaves: a form opened
// again (or the application started again after a crash) carries on with it instead of
// filing the same entries twice.
struct QXOpenApplication {
    // What is open; each kind has its own key, so an open one of each may stand at once.
    enum class Kind { ServiceApplication, FaultReport };

    QXTextMap values;          // the entries as saved
    QSet<QString> before;      // the records the list held before the first save
    bool mayHaveLeft = false;  // a save went out whose outcome is not known
    bool filed = false;        // the service said it filed it
    QString id;                // its identifier, once known

    static std::optional<QXOpenApplication> load(Kind kind, const QString& account);
    // Whether it reached the file: a save whose outcome could not be kept must not leave.
    [[nodiscard]] bool keep(Kind kind, const QString& account) const;
    static void drop(Kind kind, const QString& account);
};
