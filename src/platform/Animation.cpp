/*
 * Runs timed frame and alpha transitions for widgets from a single Animator. animate() opens a
 * collecting group and runs the changes, so collectFrame and collectAlpha calls made meanwhile add
 * tweens to it; the group then starts. run() makes a group that only calls a step function while
 * its owner lives. A timer moves every group forward by elapsed clock time through an ease curve.
 * Finished groups are dropped and their completions called. A per-widget counter property records
 * how many live tweens target a widget.
 */
#include "Animation.h"
#include "Clock.h"
#include "View.h"
#include "ViewFrame.h"
#include <QPointer>
#include <QWidget>
#include <list>
#include <memory>

namespace pf {

namespace {
// Holds the count of live tweens on a widget; at zero the property is cleared to an empty
// QVariant.
constexpr const char* kAnimating = "_pf_animating";
constexpr double kTick = 1.0 / 60.0;

// One widget's frame or alpha transition; the QPointer turns null when the widget is deleted, so
// apply() skips it.
struct Tween {
    QPointer<QWidget> view;
    bool isFrame = true;
    QRectF fromFrame, toFrame;
    double fromAlpha = 1, toAlpha = 1;
};

// hasContext separates "no context given" from "context destroyed", because a QPointer is null in
// both cases.
struct Group {
    qint64 startMs = 0;
    double duration = 0;
    std::vector<Tween> tweens;
    std::function<void(double)> step;
    std::function<void()> completion;
    QPointer<QObject> context;
    bool hasContext = false;
};

// Smoothstep: ease(0.25) = 0.25 * 0.25 * 2.5 = 0.15625 and ease(0.5) = 0.5, so motion starts and
// ends slowly.
double ease(double t) { return t * t * (3 - 2 * t); }
QRectF lerp(const QRectF& a, const QRectF& b, double t) {
    return QRectF(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t,
                  a.width() + (b.width() - a.width()) * t, a.height() + (b.height() - a.height()) * t);
}

void mark(QWidget* v, int delta) {
    if (!v) return;
    const int n = v->property(kAnimating).toInt() + delta;
    v->setProperty(kAnimating, n > 0 ? QVariant(n) : QVariant());
}

class Animator : public QObject {
public:
    // Allocated once and never deleted, so it outlives every group.
    static Animator& instance() { static auto* a = new Animator; return *a; }

    bool enabled = true;
    // Non-null only while animate() runs its changes; collectFrame and collectAlpha append to this
    // group.
    Group* collecting = nullptr;
    std::list<std::unique_ptr<Group>> groups;

    void add(std::unique_ptr<Group> g) {
        g->startMs = Clock::current().nowMs();
        groups.push_back(std::move(g));
        timer_.start(kTick, true); // (re)armed on the clock in use now
        // Applies the group at once; with almost no time elapsed, t is about 0, so the widgets
        // take their start values.
        tick();
    }

    // Decrements the widget's counter for each tween it drops. A group left empty stays until its
    // time is up and still calls its completion.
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
    // Loops because completions called inside advanceTo may start new groups.
    void finishAll() { while (!groups.empty()) advanceTo(0, true); }

private:
    Animator() : timer_(this, [this] { tick(); }) {}

    // Finished groups are collected first and their completions run only after the list walk, so a
    // completion that adds groups or cancels tweens cannot disturb the iteration.
    void advanceTo(qint64 nowMs, bool finishEverything) {
        std::vector<std::unique_ptr<Group>> done;
        for (auto it = groups.begin(); it != groups.end();) {
            Group& g = **it;
            const double t = finishEverything || g.duration <= 0
                                 ? 1.0 : std::clamp(double(nowMs - g.startMs) / (g.duration * 1000.0), 0.0, 1.0);
            apply(g, t);
            if (t >= 1.0) { done.push_back(std::move(*it)); it = groups.erase(it); }
            else ++it;
        }
        if (groups.empty()) timer_.stop();
        for (auto& g : done) {
            for (auto& tw : g->tweens) mark(tw.view, -1);
            // A completion whose context was destroyed is skipped.
            if (g->completion && (!g->hasContext || g->context)) g->completion();
        }
    }

    static void apply(Group& g, double t) {
        const double e = t >= 1.0 ? 1.0 : ease(t);
        for (auto& tw : g.tweens) {
            if (!tw.view) continue;
            if (tw.isFrame) showFrame(tw.view, lerp(tw.fromFrame, tw.toFrame, e));
            else showAlpha(tw.view, tw.fromAlpha + (tw.toAlpha - tw.fromAlpha) * e);
        }
        if (g.step && (!g.hasContext || g.context)) g.step(e);
    }

    Timer timer_;
};
}

void Animation::setEnabled(bool enabled) {
    Animator::instance().enabled = enabled;
    // Turning animation off ends every running group at its final state straight away.
    if (!enabled) finishAll();
}

bool Animation::isEnabled() { return Animator::instance().enabled; }

void Animation::animate(double duration, const std::function<void()>& changes,
                        std::function<void()> completion, QObject* context) {
    auto& a = Animator::instance();
    // An animate() call nested in another's changes runs directly; its collect calls join the
    // outer group, because collecting is still set.
    const bool animated = a.enabled && duration > 0 && !a.collecting;
    if (!animated) {
        // The guard is taken before the changes run, so a context destroyed during them suppresses
        // the completion.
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
    a.collecting = g.get();
    if (changes) changes();
    a.collecting = nullptr;
    a.add(std::move(g));
}

void Animation::run(double duration, QObject* owner, std::function<void(double)> step,
                    std::function<void()> completion) {
    auto& a = Animator::instance();
    // With no owner nothing runs, not even the completion.
    if (!owner) return;
    if (!a.enabled || duration <= 0) {
        // When disabled or given zero duration, the step gets 1.0 and the completion runs
        // synchronously.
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

int Animation::runningCount() { return int(Animator::instance().groups.size()); }
void Animation::finishAll() { Animator::instance().finishAll(); }

bool Animation::isAnimating(const QWidget* view) {
    return view && view->property(kAnimating).toInt() > 0;
}

// Any frame tween already on the view is cancelled first, even outside a collection. A false
// result tells the caller that no tween was recorded.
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

void Animation::cancelFor(QWidget* view, bool frame, bool alpha) {
    Animator::instance().removeTweens(view, frame, alpha);
}

} // namespace pf
