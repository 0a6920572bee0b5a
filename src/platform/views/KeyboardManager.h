#pragma once

namespace pf {

// Settings of the keyboard manager, which keeps text fields clear of the keyboard:
// whether it works at all, whether a touch outside a field ends editing, the distance
// between keyboard and field, and the automatic previous/next/done toolbar.
class KeyboardManager {
public:
    static KeyboardManager& shared();
    static void reset();

    bool isEnabled() const { return enabled_; }
    void setEnable(bool enabled) { enabled_ = enabled; }
    bool shouldResignOnTouchOutside() const { return resignOnTouchOutside_; }
    void setShouldResignOnTouchOutside(bool resign) { resignOnTouchOutside_ = resign; }
    double keyboardDistanceFromTextField() const { return distance_; }
    void setKeyboardDistanceFromTextField(double points) { distance_ = points; }
    bool isAutoToolbarEnabled() const { return autoToolbar_; }
    void setEnableAutoToolbar(bool enabled) { autoToolbar_ = enabled; }

private:
    bool enabled_ = false;
    bool resignOnTouchOutside_ = false;
    double distance_ = 10;
    bool autoToolbar_ = false;
};

} // namespace pf
