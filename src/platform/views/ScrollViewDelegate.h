#pragma once

namespace pf {

class ScrollView;

// Listener of a scroll view's scrolling; every method has a harmless default.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset, by the user or by code.
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewWillBeginDragging(ScrollView*) {}
    virtual void scrollViewDidEndDragging(ScrollView*, bool /*willDecelerate*/) {}
    // When the movement after a drag (paging, springing back) has come to rest.
    virtual void scrollViewDidEndDecelerating(ScrollView*) {}
};

} // namespace pf
