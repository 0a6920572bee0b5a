#pragma once

namespace pf {

class TabBarController;
class ViewController;

// Listener of a tab container.
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    // Asked when the user taps a tab: false keeps the selected tab as it is.
    virtual bool tabBarController(TabBarController*, ViewController* /*shouldSelect*/) { return true; }
};

} // namespace pf
