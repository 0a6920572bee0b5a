#pragma once

class QWidget;

// Pages laid out for the 3.5-inch screen grow their tagged views by 88 points on a
// screen whose current mode measures exactly 640 x 1136 pixels.
class QXFourInchLayout {
public:
    static constexpr int kGrowTag = 99999;
    static constexpr int kGrowTag2 = 99998;
    static constexpr int kGrowTag3 = 99997;
    static constexpr double kGrowth = 88;
    // The height the pages' own layouts are drawn for.
    static constexpr double kDesignHeight = 480;

    static bool isFourInch();
    // Views tagged 99999 and 99998, and 99997 when `third`, grow in height.
    static void ForIPhone5Set(QWidget* root, bool third);
};
