#pragma once
#include <QString>
#include <functional>

class QMetaObject;
class QWidget;

namespace pf {

// Fields whose characters do not come from the system keyboard (a keyboard they
// draw themselves) tell the automation how a finger types into them. Touch::type
// asks here first; the latest typist whose class the view inherits wins.
class TypingRegistry {
public:
    // Types `text` into the field as a user would; false with the reason in `error`.
    using Typist = std::function<bool(QWidget* field, const QString& text, QString* error)>;

    static void add(const QMetaObject* fieldClass, Typist typist);
    // The typist for the view; null when the view types the ordinary way.
    static const Typist* find(const QWidget* view);
};

} // namespace pf
