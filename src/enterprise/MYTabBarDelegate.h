#pragma once

class MYTabBar;

// Hears the drawn tab bar's selection; the last index is the newly selected button.
class MYTabBarDelegate {
public:
    virtual ~MYTabBarDelegate() = default;
    virtual void tabBarDidSelectButtonFrom(MYTabBar* /*bar*/, unsigned /*from*/, unsigned /*to*/) {}
};
