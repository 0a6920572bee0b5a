/*
 * One Animator holds groups, each with its frame and alpha tweens or a custom step, a start time,
 * a duration and a completion. While animate() runs its changes it sets collecting, so view
 * setters add tweens to that group through collectFrame() and collectAlpha(); run() makes a group
 * with only a step. A timer on the clock ticks every sixtieth of a second. Each pass applies eased
 * progress and marks a group finished when it reaches t = 1, then runs the completions; finished
 * groups are dropped once the outermost pass ends. A property on each view counts its live tweens,
 * and isAnimating() reads it.
 */
#include "Animation.h"
#include "Clock.h"
#include "View.h"
#include "ViewFrame.h"
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <list>
#include <memory>

namespace pf {

namespace {
constexpr const char* kAnimating = "_pf_animating";
constexpr double kTick = 1.0 / 60.0;

struct Tween {
    QPointer<QWidget> view;
    bool isFrame = true;
    QRectF fromFrame, toFrame;
    double fromAlpha = 1, toAlpha = 1;
};

struct Group {
    qint64 startMs = 0;
    double duration = 0;
    std::vector<Tween> tweens;
    std::function<void(double)> step;
    std::function<void()> completion;
    QPointer<QObject> context;
    bool hasContext = false;
    bool finished = false; // reached its end; dropped once no pass is under way
};

// Smoothstep: it is 0 and 1 at the ends and 0.5 at the middle, moving slowly near both ends; for
// example 0.25 gives 0.15625.
double ease(double t) { return t * t * (3 - 2 * t); }
QRectF lerp(const QRectF& a, const QRectF& b, double t) {
    return QRectF(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t,
                  a.width() + (b.width() - a.width()) * t, a.height() + (b.height() - a.height()) * t);
}

// Adds delta to the view's tween count and removes the property when the count reaches zero or
// less, so isAnimating() then reads false.
void mark(QWidget* v, int delta) {
    if (!v) return;
    const int n = v->property(kAnimating).toInt() + delta;
    v->setProperty(kAnimating, n > 0 ? QVariant(n) : QVariant());
}

class Animator : public QObject {
public:
    static Animator& instance() { static auto* a = new Animator; return *a; }

    bool enabled = true;
    Group* collecting = nullptr;
    std::list<std::unique_ptr<Group>> groups;

    void add(std::unique_ptr<Group> g) {
        g->startMs = Clock::current().nowMs();
        groups.push_back(std::move(g));
        timer_.start(kTick, true); // (re)armed on the clock in use now
        // Started from a step or a completion: the next tick draws it, so that the
        // pass under way is not run again from inside itself.
        if (depth_ == 0) tick();
    }

    int running() const {
        return int(std::count_if(groups.begin(), groups.end(), [](const auto& g) { return !g->finished; }));
    }

    // Drops every matching tween of the view from every listed group and lowers its count, so a
    // new frame or alpha animation replaces the running one of the same kind; the view keeps
    // whatever was drawn last.
    void removeTweens(QWidget* v, bool frame, bool alpha) {
        for (auto& g : groups) {
            auto& ts = g->tweens;
            for (auto it = ts.begin(); it != ts.end();) {
                if (it->view == v && ((it->isFrame && frame) || (!it->isFrame && alpha))) {
                    mark(v, -1);
                    it = ts.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

    void tick() { advanceTo(Clock::current().nowMs(), false); }
    // Every pass with finishEverything takes t to 1. The loop catches groups that completions
    // start during a pass, because that pass does not pick them up.
    void finishAll() { while (running() > 0) advanceTo(0, true); }

private:
    Animator() : timer_(this, [this] { tick(); }) {}

    // Steps and completions may start, finish or cancel animations: groups stay owned
    // by the list until the outermost pass ends, and a group is applied once at its end.
    void advanceTo(qint64 nowMs, bool finishEverything) {
        // depth_ counts the passes under way, including ones nested through a step, a completion
        // or add().
        ++depth_;
        std::vector<Group*> pass, done;
        for (auto& g : groups)
            if (!g->finished) pass.push_back(g.get());
        for (Group* g : pass) {
            if (g->finished) continue; // ended by a pass started from a step
            // A zero duration, or finishing everything, jumps straight to the end. Otherwise t is
            // the elapsed time over the duration, clamped to 0..1; for example 150 ms into a 0.3 s
            // group gives t = 0.5, which eases to 0.5.
            const double t = finishEverything || g->duration <= 0
                                 ? 1.0 : std::clamp(double(nowMs - g->startMs) / (g->duration * 1000.0), 0.0, 1.0);
            // Marked finished before apply(), so a nested pass started from this group's step
            // skips the group.
            if (t >= 1.0) { g->finished = true; done.push_back(g); }
            apply(*g, t);
        }
        // Completions run only after every group in the pass has been applied. Each group's tweens
        // are unmarked first, so isAnimating() is false for those views inside the completion.
        for (Group* g : done) {
            for (auto& tw : g->tweens) mark(tw.view, -1);
            g->tweens.clear();
            if (g->completion && (!g->hasContext || g->context)) g->completion();
        }
        // Only the outermost pass removes finished groups, so the Group pointers that outer passes
        // still hold stay valid.
        if (--depth_ == 0) groups.remove_if([](const auto& g) { return g->finished; });
        if (running() == 0) timer_.stop();
    }

    static void apply(Group& g, double t) {
        // At the end e is exactly 1, so every view lands on its target value.
        const double e = t >= 1.0 ? 1.0 : ease(t);
        for (auto& tw : g.tweens) {
            // A tween whose view was deleted is skipped, but it stays in the group until the group
            // ends.
            if (!tw.view) continue;
            if (tw.isFrame) showFrame(tw.view, lerp(tw.fromFrame, tw.toFrame, e));
            else showAlpha(tw.view, tw.fromAlpha + (tw.toAlpha - tw.fromAlpha) * e);
        }
        // A missing context skips only the step; the tweens are still applied.
        if (g.step && (!g.hasContext || g.context)) g.step(e);
    }

    Timer timer_;
    int depth_ = 0; // passes under way
};
}

void Animation::setEnabled(bool enabled) {
    Animator::instance().enabled = enabled;
    // Turning animations off jumps everything running to its end and runs those completions before
    // this returns.
    if (!enabled) finishAll();
}

bool Animation::isEnabled() { return Animator::instance().enabled; }

void Animation::animate(double duration, const std::function<void()>& changes,
                        std::function<void()> completion, QObject* context) {
    auto& a = Animator::instance();
    // An animate() called inside another's changes is not animated on its own. Its changes run at
    // once while collecting still points to the outer group, so its setters join the outer
    // animation, and its completion runs immediately.
    const bool animated = a.enabled && duration > 0 && !a.collecting;
    if (!animated) {
        // The guard catches a context that the changes themselves delete.
        const QPointer<QObject> guard(context);
        if (changes) changes();
        if (completion && (!context || guard)) completion();
        return;
    }
    auto g = std::make_unique<Group>();
    g->duration = duration;
    g->completion = std::move(completion);
    g->context = context;
    g->hasContext = context != nullptr;
    // Every frame and alpha setter called during changes is routed into this group until
    // collecting is cleared.
    a.collecting = g.get();
    if (changes) changes();
    a.collecting = nullptr;
    a.add(std::move(g));
}

void Animation::run(double duration, QObject* owner, std::function<void(double)> step,
                    std::function<void()> completion) {
    auto& a = Animator::instance();
    // A null owner drops the animation altogether: neither the step nor the completion runs.
    if (!owner) return;
    // With animations off or no duration, the step gets 1 and the completion runs before this
    // returns.
    if (!a.enabled || duration <= 0) {
        if (step) step(1.0);
        if (completion) completion();
        return;
    }
    auto g = std::make_unique<Group>();
    g->duration = duration;
    g->step = std::move(step);
    g->completion = std::move(completion);
    g->context = owner;
    g->hasContext = true;
    a.add(std::move(g));
}

int Animation::runningCount() { return Animator::instance().running(); }
void Animation::finishAll() { Animator::instance().finishAll(); }

bool Animation::isAnimating(const QWidget* view) {
    return view && view->property(kAnimating).toInt() > 0;
}

// Any running frame tween of the view is cancelled even outside animate(), so setting a frame
// directly stops its animation; false then tells the setter to apply the frame at once.
bool Animation::collectFrame(QWidget* view, const QRectF& from, const QRectF& to) {
    auto& a = Animator::instance();
    a.removeTweens(view, true, false);
    if (!a.collecting) return false;
    Tween t;
    t.view = view;
    t.fromFrame = from;
    t.toFrame = to;
    a.collecting->tweens.push_back(t);
    mark(view, +1);
    return true;
}

bool Animation::collectAlpha(QWidget* view, double from, double to) {
    auto& a = Animator::instance();
    // Works like collectFrame() for alpha: an alpha tween running for the view is cancelled first,
    // and false means apply at once.
    a.removeTweens(view, false, true);
    if (!a.collecting) return false;
    Tween t;
    t.view = view;
    t.isFrame = false;
    t.fromAlpha = from;
    t.toAlpha = to;
    a.collecting->tweens.push_back(t);
    mark(view, +1);
    return true;
}

// Cancelled views stay wherever they were last drawn; completions still run when their groups end.
void Animation::cancelFor(QWidget* view, bool frame, bool alpha) {
    Animator::instance().removeTweens(view, frame, alpha);
}

} // namespace pf
