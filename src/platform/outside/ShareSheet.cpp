/*
 * Records each shared content and answers synchronously with the preset outcome: a Begin call,
 * then the stored state, platform and error. The outcome is copied before the first call, so a
 * handler that changes it affects only later shares.
 */
#include "ShareSheet.h"

namespace pf {

namespace {
struct SheetState {
    ShareSheet::Outcome outcome;
    QList<ShareSheet::Content> shared;
};
SheetState& state() {
    static SheetState s;
    return s;
}
} // namespace

void ShareSheet::show(QWidget*, const Content& content, QObject* context, Handler handler) {
    state().shared.append(content);
    // The content is recorded even when no handler is given.
    if (!handler) return;
    const QPointer<QObject> guard(context);
    // A null context means the calls are unguarded; otherwise, a context destroyed during the
    // Begin call stops the second call.
    const bool guarded = context != nullptr;
    const Outcome outcome = state().outcome;
    handler(State::Begin, outcome.platform, 0, QString());
    if (guarded && !guard) return;
    handler(outcome.state, outcome.platform, outcome.errorCode, outcome.errorDescription);
}

void ShareSheet::setOutcome(const Outcome& outcome) { state().outcome = outcome; }
ShareSheet::Outcome ShareSheet::outcome() { return state().outcome; }
void ShareSheet::reset() { state() = SheetState(); }
QList<ShareSheet::Content> ShareSheet::shared() { return state().shared; }

} // namespace pf
