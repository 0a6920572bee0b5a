/*
 * One shared progress overlay on the key window. show() records the text, counts the call and
 * either retitles the existing label or builds the overlay. dismiss() hides the overlay, schedules
 * its deletion and forgets it. The state is kept even when no window exists, so isVisible() and
 * text() also report a show() that built nothing.
 */
#include "ProgressHUD.h"
#include "ActivityIndicator.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"
#include <QPointer>

namespace pf {

namespace {
struct State {
    bool visible = false;
    QString text;
    int count = 0;
    QPointer<View> overlay;
    QPointer<Label> label;
};
State& state() { static State s; return s; }

constexpr double kBox = 110;

// With no key window nothing is built and the label stays null, so the next show() tries to build
// again.
void build(State& s) {
    Window* w = Window::keyWindow();
    if (!w) return;
    auto* overlay = new View;
    overlay->setObjectName(QStringLiteral("_pf_progress"));
    w->addOverlay(overlay);
    const QRectF area = bounds(w);
    setFrame(overlay, area);
    // The box is kBox square and centred in the window; for example a 320 by 480 area puts its
    // origin at (105, 185).
    auto* box = new View(QRectF((area.width() - kBox) / 2, (area.height() - kBox) / 2, kBox, kBox), overlay);
    setBackgroundColor(box, QColor(0, 0, 0, 204));
    Layer::of(box)->setCornerRadius(10);
    auto* spinner = new ActivityIndicator(ActivityIndicator::Style::WhiteLarge, box);
    // When there is text, the spinner moves 12 points up to leave room for the label along the
    // bottom of the box.
    setCenter(spinner, QPointF(kBox / 2, s.text.isEmpty() ? kBox / 2 : kBox / 2 - 12));
    spinner->startAnimating();
    auto* label = new Label(QRectF(6, kBox - 36, kBox - 12, 28), box);
    label->setFont(systemFont(13));
    label->setTextColor(Qt::white);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setNumberOfLines(2);
    label->setText(s.text);
    s.overlay = overlay;
    s.label = label;
}
}

void ProgressHUD::show(const QString& text) {
    State& s = state();
    s.text = text;
    ++s.count;
    s.visible = true;
    // A repeated show() only changes the label's text; the spinner keeps the position it was given
    // when the overlay was built.
    if (s.label) s.label->setText(text);
    else build(s);
}

void ProgressHUD::dismiss() {
    State& s = state();
    s.visible = false;
    s.text.clear();
    if (s.overlay) { s.overlay->hide(); s.overlay->deleteLater(); }
    // Gone from now on, though deleted later: a show() right after builds a new one.
    s.overlay = nullptr;
    s.label = nullptr;
}

bool ProgressHUD::isVisible() { return state().visible; }
QString ProgressHUD::text() { return state().text; }
int ProgressHUD::showCount() { return state().count; }

// dismiss() never touches the count, so it is cleared here.
void ProgressHUD::reset() {
    dismiss();
    state().count = 0;
}

} // namespace pf
