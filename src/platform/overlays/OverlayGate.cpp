#include "OverlayGate.h"
#include <QEvent>
#include <QWidget>
#include "AlertPanel.h"
#include "Animation.h"
#include "TouchGate.h"

namespace pf {

void OverlayGate::install(QWidget* overlay) {
    if (overlay) overlay->installEventFilter(new OverlayGate(overlay));
}

void OverlayGate::moves(QWidget* overlay) {
    if (!overlay) return;
    // The hold lives in the closure of a fade on the window, which outlives the overlay
    // (removed and deleted as it goes).
    const auto gate = TouchGate::close(overlay, QString::fromLatin1(TouchGate::kAlertMoves));
    Animation::run(AlertPanel::kFadeSeconds, overlay->window(), [](double) {}, [gate] { gate->release(); });
}

bool OverlayGate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        moves(static_cast<QWidget*>(watched));
    return false;
}

} // namespace pf
