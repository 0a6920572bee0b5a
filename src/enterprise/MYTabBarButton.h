#pragma once
#include "Button.h"

// A tab of the enterprise bar: image above a small title. The centre tab (tag 2) draws its
// image at its own size, standing 8 points above the bar; the others 26 x 26 at 4 points.
class MYTabBarButton : public pf::Button {
    Q_OBJECT
public:
    static constexpr int kCentreTag = 2;
    explicit MYTabBarButton(QWidget* parent = nullptr);

    QRectF imageRectForContentRect(const QRectF& contentRect) const override;
    QRectF titleRectForContentRect(const QRectF& contentRect) const override;
};
