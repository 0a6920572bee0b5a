#pragma once

namespace pf {
class Button;
}

// Hears which month of a month line chart was tapped; the tapped dot's button carries
// the month's position among the real months (tag 1000 + position).
class TouchedMonthDelegate {
public:
    virtual ~TouchedMonthDelegate() = default;
    virtual void onMonthValueTouched(pf::Button* button) = 0;
};
