#pragma once
#include <QPointer>
#include "View.h"

namespace pf {

class AlertView;

// How an AlertView looks on the key window: a dimmed overlay with a box holding the
// title, the message and the buttons (two side by side, else one under another).
// Tapping a button presses it on the alert. Only the topmost alert's panel is drawn.
class AlertPanel : public View {
    Q_OBJECT
public:
    // Makes the panels the way alerts are shown (once; the window does it).
    static void install();
    static AlertPanel* panelFor(const AlertView* alert);
    // Shows the alerts raised while no window was on screen.
    static void showPending();

private:
    explicit AlertPanel(AlertView* alert);
    static void showAlert(AlertView* alert);
    static void hideAlert(AlertView* alert);
    static void showTopmostOnly();
    void build();

    QPointer<AlertView> alert_;
};

} // namespace pf
