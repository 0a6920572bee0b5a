#pragma once
#include <QObject>
#include <QRectF>
#include <functional>

class QWidget;

namespace pf {

// View animations: inside animate()'s `changes`, frame, centre and alpha setters of
// views (ViewFrame, setAlpha) move the view there over `duration` seconds on the
// clock instead of jumping; the stored values are the end values at once.
// With animations disabled (tests, scripted runs) or a duration <= 0 the changes
// apply at once and `completion` runs before animate() returns.
// `completion` always runs exactly once, unless `context` was given and is gone.
class Animation {
public:
    static void setEnabled(bool enabled); // disabling finishes what is running
    static bool isEnabled();

    static void animate(double duration, const std::function<void()>& changes,
                        std::function<void()> completion = {}, QObject* context = nullptr);
    // A custom animation: `step` gets the progress 0..1 (eased) on each tick and 1 at
    // the end; then `completion`. Nothing runs when `owner` is gone.
    static void run(double duration, QObject* owner, std::function<void(double)> step,
                    std::function<void()> completion = {});

    static int runningCount();
    static void finishAll(); // jumps everything to its end, running the completions

    // For the view setters.
    static bool isAnimating(const QWidget* view);
    static bool collectFrame(QWidget* view, const QRectF& from, const QRectF& to);
    static bool collectAlpha(QWidget* view, double from, double to);
    static void cancelFor(QWidget* view, bool frame, bool alpha);
};

} // namespace pf
