#pragma once
#include <QObject>
#include <QPointer>

namespace pf {

// A delegate reference that is never owned and never dangles: when the delegate is
// also a QObject (pages, data-access objects, views), it reads as null once that
// object is destroyed. Use it for every delegate property.
template <class T>
class DelegatePtr {
public:
    DelegatePtr() = default;
    DelegatePtr(T* d) { *this = d; } // NOLINT: assignable from a plain pointer
    DelegatePtr& operator=(T* d) {
        ptr_ = d;
        guard_ = d ? dynamic_cast<QObject*>(d) : nullptr;
        guarded_ = guard_ != nullptr;
        return *this;
    }
    T* get() const { return (guarded_ && guard_.isNull()) ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    QPointer<QObject> guard_;
    bool guarded_ = false;
};

} // namespace pf
