#pragma once
#include <QPointer>
#include "View.h"

namespace pf {

class AlertView;

// How an AlertView looks on the key window: a dimmed overlay with a box holding the
// title, the message and the buttons (two side by side, else one under another).
// Tapping a button presses it on the alert. Only the topmost alert's panel is drawn.
// As on the phone, a panel fades in and out over kFadeSeconds on the clock (at once with
// animations off) and its window takes no touch meanwhile: the second tap of a double tap
// neither presses a button nobody could read yet nor falls through a closing alert.
class AlertPanel : public View {
    Q_OBJECT
public:
    // Makes the panels the way alerts are shown (once; the window does it).
    static void install();
    static AlertPanel* panelFor(const AlertView* alert);
    // Shows the alerts raised while no window was on screen.
    static void showPending();

    static constexpr double kFadeSeconds = 0.3;

private:
    explicit AlertPanel(AlertView* alert);
    static void showAlert(AlertView* alert);
    static void hideAlert(AlertView* alert);
    static void showTopmostOnly();
    void build();
    void fadeIn();
    void fadeOutAndGo();

    QPointer<AlertView> alert_;
    double opacity_ = 1;   // as drawn now
    bool leaving_ = false; // fading out: the fade-in no longer draws
};

} // namespace pf
