/*
 * Shows one toast at a time. show() clears the previous toast, stores the text as current and
 * appends it to the history, then starts the shared timer, which clears the toast when it fires.
 * The label is only made when a key window exists, so the record and the timer also work without
 * one.
 */
#include "Toast.h"
#include "Clock.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"
#include <QPointer>

namespace pf {

namespace {
struct State : QObject {
    QString current;
    QStringList shown;
    QPointer<Label> label;
    Timer* timer = new Timer(this, [this] { clear(); });
    void clear() {
        current.clear();
        timer->stop();
        if (label) { label->hide(); label->deleteLater(); }
    }
};
// Created on first use and kept for the rest of the process.
State& state() { static auto* s = new State; return *s; }

constexpr double kPadding = 12;
}

void Toast::show(const QString& text, double seconds) {
    State& s = state();
    s.clear();
    s.current = text;
    s.shown << text;
    // The timer starts even without a window, so current() empties after the given seconds either
    // way.
    s.timer->start(seconds);
    Window* w = Window::keyWindow();
    if (!w) return;
    auto* l = new Label;
    l->setObjectName(QStringLiteral("_pf_toast"));
    l->setFont(systemFont(14));
    l->setTextColor(Qt::white);
    l->setTextAlignment(Qt::AlignHCenter);
    l->setNumberOfLines(0);
    l->setText(text);
    setBackgroundColor(l, QColor(0, 0, 0, 178));
    Layer::of(l)->setCornerRadius(6);
    const QRectF area = bounds(w);
    // The text wraps at the window width minus 80, and the box adds kPadding on every side; for
    // example a 100 by 17 fit gives a 124 by 41 box, centred across, whose middle sits at 80% of
    // the height.
    const QSizeF fit = l->sizeThatFits(QSizeF(area.width() - 80, 0));
    const QSizeF box(fit.width() + 2 * kPadding, fit.height() + 2 * kPadding);
    w->addOverlay(l);
    setFrame(l, QRectF(QPointF((area.width() - box.width()) / 2, area.height() * 0.8 - box.height() / 2), box));
    s.label = l;
}

QString Toast::current() { return state().current; }
QStringList Toast::shown() { return state().shown; }

void Toast::reset() {
    state().clear();
    state().shown.clear();
}

} // namespace pf
