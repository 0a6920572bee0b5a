#include "MemoryCeiling.h"
#include <QFile>
#include <unistd.h>

namespace {
// The address space the process holds now, in bytes (the first figure of statm, in pages).
qint64 addressSpace() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    return statm.readLine().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}
} // namespace

MemoryCeiling::MemoryCeiling(qint64 headroom) {
    const qint64 now = addressSpace();
    if (now < 0 || ::getrlimit(RLIMIT_AS, &saved_) != 0) return;
    rlimit lowered = saved_;
    lowered.rlim_cur = rlim_t(now + headroom);
    if (saved_.rlim_max != RLIM_INFINITY && lowered.rlim_cur > saved_.rlim_max) return;
    set_ = ::setrlimit(RLIMIT_AS, &lowered) == 0;
}

MemoryCeiling::~MemoryCeiling() {
    if (set_) ::setrlimit(RLIMIT_AS, &saved_);
}
