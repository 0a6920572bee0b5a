#pragma once
#include "View.h"

// The row panel of the card forms: white, with a hairline at its top and one at y 40
// (rows are 40 high, so the second closes the row), each as wide as the screen.
class WalvexBgView : public pf::View {
    Q_OBJECT
public:
    static constexpr double kRowHeight = 40;
    explicit WalvexBgView(const QRectF& frame, QWidget* parent = nullptr);
};
