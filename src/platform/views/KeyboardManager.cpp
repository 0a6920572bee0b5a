/*
 * Keeps one shared settings object; reset replaces it with defaults.
 */
#include "KeyboardManager.h"

namespace pf {

KeyboardManager& KeyboardManager::shared() {
    static KeyboardManager manager;
    return manager;
}

void KeyboardManager::reset() { shared() = KeyboardManager(); }

} // namespace pf
