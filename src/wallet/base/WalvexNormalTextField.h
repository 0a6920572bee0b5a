#pragma once
#include "TextField.h"

// The wallet's padded field: white, a clear button while editing, the text indented by 20
// points. It always starts at x 0, y 18, as wide as the screen and 50 high; callers move
// and size it afterwards.
class WalvexNormalTextField : public pf::TextField {
    Q_OBJECT
public:
    static constexpr double kIndent = 20;
    explicit WalvexNormalTextField(QWidget* parent = nullptr);
};
