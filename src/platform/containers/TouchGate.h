#pragma once
#include <QPointer>
#include <memory>

class QWidget;

namespace pf {

// While a page slides (a push, a pop, a presentation, a dismissal, a new root page), its
// window takes no touch, as a phone's does: the second tap of an impatient finger reaches
// neither the page leaving nor the one arriving. Each running transition holds the gate of
// its window; holds are counted, so nested transitions open it only when the last one ends.
//
// A touch that began before the gate closed goes on to its end (its release still lands);
// one that begins while the gate is closed is ignored to its end, even when the finger
// lifts after the slide. Keys, wheel turns and context menus are ignored while it is closed.
class TouchGate {
public:
    // Keeps the gate of one window closed until released or destroyed, whichever comes first.
    class Hold {
    public:
        explicit Hold(QWidget* window);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        void release();

    private:
        QPointer<QWidget> window_;
    };

    // Closes the gate of the window `view` lies in. Transitions keep the hold in the
    // closures of their animation, so that it goes at the latest with the animation,
    // even one whose completion never runs because its owner is gone.
    static std::shared_ptr<Hold> close(QWidget* view);
    // Whether the window `view` lies in takes no touch now.
    static bool isClosed(const QWidget* view);
};

} // namespace pf
