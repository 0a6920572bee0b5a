/*
 * Keeps one processor per URL kind and a log of every URL handed in, both in a function-local
 * static that reset() replaces with a fresh State. process() logs the URL first, then calls the
 * processor if one is set, passing a do-nothing callback in place of an empty one.
 */
#include "PaymentURLEntry.h"
#include <QHash>

namespace pf {

namespace {
struct State {
    QHash<int, PaymentURLEntry::Processor> processors;
    QList<QPair<PaymentURLEntry::Kind, QUrl>> handed;
};
State& state() {
    static State s;
    return s;
}
} // namespace

void PaymentURLEntry::setProcessor(Kind kind, Processor processor) {
    state().processors.insert(int(kind), std::move(processor));
}

void PaymentURLEntry::process(Kind kind, const QUrl& url, ResultCallback callback) {
    state().handed.append({kind, url});
    // A kind without a processor yields an empty function, so its URL is only logged.
    const Processor processor = state().processors.value(int(kind));
    if (processor) processor(url, callback ? callback : [](const QVariantMap&) {});
}

QList<QPair<PaymentURLEntry::Kind, QUrl>> PaymentURLEntry::handed() { return state().handed; }

void PaymentURLEntry::reset() { state() = State(); }

} // namespace pf
