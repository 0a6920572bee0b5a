/*
 * Keeps typists in one process-wide list in the order added and looks them up by the view's class.
 */
#include "TypingRegistry.h"
#include <QWidget>
#include <vector>

namespace pf {

namespace {
struct Entry {
    const QMetaObject* fieldClass;
    TypingRegistry::Typist typist;
};
std::vector<Entry>& entries() { static std::vector<Entry> e; return e; }
}

void TypingRegistry::add(const QMetaObject* fieldClass, Typist typist) {
    entries().push_back({fieldClass, std::move(typist)});
}

const TypingRegistry::Typist* TypingRegistry::find(const QWidget* view) {
    if (!view) return nullptr;
    // Newest first: a later add for the same or a base class wins.
    for (auto it = entries().rbegin(); it != entries().rend(); ++it)
        if (view->metaObject()->inherits(it->fieldClass)) return &it->typist;
    return nullptr;
}

} // namespace pf
