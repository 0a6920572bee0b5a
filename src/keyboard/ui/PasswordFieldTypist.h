#pragma once
#include <QChar>
#include <QList>
#include <QString>

class QWidget;

namespace kb {

// How the automation types into a secure password field: it gives the field the
// focus and taps the drawn keyboard's keys as a finger would, switching layouts
// (shift, "?123"/"ABC") where a character lies on another one.
class PasswordFieldTypist {
public:
    // Registers the typist with the platform's typing registry (once).
    static void install();
    static bool type(QWidget* field, const QString& text, QString* error);
    // The keys to tap, from layout `type`, to type `c`: layout switches, then the
    // character's key. Empty when no layout reachable from `type` has it.
    static QList<int> keysFor(int type, QChar c);
};

} // namespace kb
