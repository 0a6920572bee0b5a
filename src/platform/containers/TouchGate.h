#pragma once
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;

namespace pf {

// While a page slides (a push, a pop, a presentation, a dismissal, a new root page) or an
// alert appears or goes, its window takes no touch, as a phone's does: the second tap of an
// impatient finger reaches neither the page leaving nor the one arriving, neither an alert
// before it could be read nor the view beneath a closing one. Each running transition holds
// the gate of its window; holds are counted, so nested transitions open it only when the
// last one ends.
//
// A touch that began before the gate closed goes on to its end (its release still lands);
// one that begins while the gate is closed is ignored to its end, even when the finger
// lifts after the slide. Keys, wheel turns and context menus are ignored while it is closed.
class TouchGate {
public:
    // Keeps the gate of one window closed until released or destroyed, whichever comes first.
    class Hold {
    public:
        Hold(QWidget* window, const QString& why);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        void release();

    private:
        QPointer<QWidget> window_;
        QString why_;
    };

    static constexpr const char* kPageSlides = "a page slides";
    static constexpr const char* kAlertMoves = "an alert appears or goes";

    // Closes the gate of the window `view` lies in. Transitions keep the hold in the
    // closures of their animation, so that it goes at the latest with the animation,
    // even one whose completion never runs because its owner is gone.
    // `why` completes "the window takes no touch while ...".
    static std::shared_ptr<Hold> close(QWidget* view, const QString& why = QString::fromLatin1(kPageSlides));
    // Whether the window `view` lies in takes no touch now.
    static bool isClosed(const QWidget* view);
    // What keeps it closed (the reasons of its holds, "... and ..."); empty when it is open.
    static QString whyClosed(const QWidget* view);
};

} // namespace pf
