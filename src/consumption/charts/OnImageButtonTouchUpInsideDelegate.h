#pragma once

// Hears a tapped picture button by its tag: the home page's menu wheel reports its
// items, the fee gauge its refresh button (376).
class OnImageButtonTouchUpInsideDelegate {
public:
    virtual ~OnImageButtonTouchUpInsideDelegate() = default;
    virtual void onImageTouchUpInside(long long tag) = 0;
};
