/*
 * Each start stores the key and the delegate. A non-blank key makes this engine the process-wide
 * started one, and the destructor clears that only if it still points here.
 */
#include "MapEngine.h"

namespace pf {

namespace {
MapEngine* g_started = nullptr;
}

MapEngine::~MapEngine() {
    if (g_started == this) g_started = nullptr;
}

bool MapEngine::start(const QString& accessKey, MapGeneralDelegate* generalDelegate) {
    key_ = accessKey;
    delegate_ = generalDelegate;
    started_ = !accessKey.trimmed().isEmpty();
    if (started_) g_started = this;
    return started_;
}

MapEngine* MapEngine::started() { return g_started; }

} // namespace pf
