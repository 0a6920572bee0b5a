#pragma once
#include <QString>

namespace pf {
class ViewController;
}

// The enterprise pages open their sub-pages the same way: titled, without the tab bar,
// pushed (animated) on the opener's navigation stack.
class EnterprisePush {
public:
    // Takes `page` over: it is deleted when the opener stands on no navigation stack.
    static void push(pf::ViewController* from, pf::ViewController* page, const QString& title = {});
};
