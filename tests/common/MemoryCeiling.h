#pragma once
#include <QtGlobal>
#include <sys/resource.h>

// For the life of this object the process may take at most `headroom` more address space
// than it holds now: a read without end fails at once (std::bad_alloc) instead of taking the
// machine's memory, so that a test of a bounded read fails in a moment when its bound is gone.
class MemoryCeiling {
public:
    explicit MemoryCeiling(qint64 headroom);
    ~MemoryCeiling();
    MemoryCeiling(const MemoryCeiling&) = delete;
    MemoryCeiling& operator=(const MemoryCeiling&) = delete;

private:
    rlimit saved_{};
    bool set_ = false;
};
