/*
 * Keeps one list of the alerts on screen, oldest first, and hands their showing and hiding to
 * whatever Presenter was set; with none set, alerts are only listed. show() builds an alert and
 * presents it. press() and dismiss() take the alert off the list, tell the presenter and schedule
 * its deletion with deleteLater().
 */
#include "AlertView.h"

namespace pf {

namespace {
QList<AlertView*>& visible() { static QList<AlertView*> l; return l; }
AlertView::Presenter& presenter() { static AlertView::Presenter p; return p; }
}

AlertView::AlertView(const QString& title, const QString& message, const QStringList& buttons,
                     QObject* listenerContext, Listener listener)
    : title_(title), message_(message), buttons_(buttons), context_(listenerContext),
      hasContext_(listenerContext != nullptr), listener_(std::move(listener)) {}

// An alert deleted while still shown leaves the list and the presenter first, so neither keeps a
// dangling pointer to it.
AlertView::~AlertView() {
    if (visible_) {
        visible().removeAll(this);
        if (presenter().hide) presenter().hide(this);
    }
}

AlertView* AlertView::show(const QString& title, const QString& message, const QStringList& buttons,
                           QObject* listenerContext, Listener listener) {
    auto* a = new AlertView(title, message, buttons, listenerContext, std::move(listener));
    a->present();
    return a;
}

void AlertView::present() {
    if (visible_) return;
    visible_ = true;
    visible().append(this);
    if (presenter().show) presenter().show(this);
}

void AlertView::dismiss() {
    if (!visible_) return;
    visible_ = false;
    visible().removeAll(this);
    if (presenter().hide) presenter().hide(this);
    deleteLater();
}

void AlertView::press(int index) {
    if (!visible_) return;
    // The listener is copied and its context checked before dismiss(), so the signal and the
    // listener run with the alert already off the list, and topmost() inside them gives the next
    // alert.
    auto listener = listener_;
    const bool callable = !hasContext_ || !context_.isNull();
    dismiss();
    emit buttonPressed(index);
    if (listener && callable) listener(index);
}

QList<AlertView*> AlertView::visibleAlerts() { return visible(); }
AlertView* AlertView::topmost() { return visible().isEmpty() ? nullptr : visible().last(); }

void AlertView::dismissAll() {
    // Loops over a copy, because each dismiss() removes that alert from the live list.
    const auto all = visible();
    for (auto* a : all) a->dismiss();
}

void AlertView::setPresenter(Presenter p) { presenter() = std::move(p); }

} // namespace pf
