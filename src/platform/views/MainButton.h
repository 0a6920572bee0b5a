#pragma once
#include "Button.h"

namespace pf {

// A button with its icon above its title: the icon unscaled and centred in a
// 22-point band 19 points below the top, the title centred in a 20-point band 53
// points below the top, whatever the button's height.
class MainButton : public Button {
    Q_OBJECT
public:
    explicit MainButton(QWidget* parent = nullptr);
    explicit MainButton(const QRectF& frame, QWidget* parent = nullptr);

    QRectF imageRectForContentRect(const QRectF& contentRect) const override;
    QRectF titleRectForContentRect(const QRectF& contentRect) const override;
};

} // namespace pf
