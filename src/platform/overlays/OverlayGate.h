#pragma once
#include <QObject>

class QWidget;

namespace pf {

// An overlay of the application's own (a custom alert, a note, a picker panel) appears and
// goes as an alert does: its window takes no touch for an alert's fade (AlertPanel's
// kFadeSeconds on the clock; not at all with animations off), so the second tap of a double
// tap neither presses one of its buttons before it could be read nor lands on the view
// beneath it as it goes. Watches the overlay's own showing and hiding (not its page's).
class OverlayGate : public QObject {
    Q_OBJECT
public:
    // Gates `overlay` from now on, for its life.
    static void install(QWidget* overlay);
    // For an overlay that appears or goes by an animation of its own rather than by showing
    // and hiding (a card fading, a panel sliding): it starts to move now, gated the same way.
    static void moves(QWidget* overlay);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace pf
