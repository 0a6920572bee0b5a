#pragma once
#include "Button.h"
#include "TabBarItem.h"

namespace pf {

// One tab of a tab bar: its icon above its title, selected or not.
class TabBarButton : public Button {
    Q_OBJECT
public:
    static constexpr double kIconSize = 30;
    static constexpr double kTitleHeight = 12;

    explicit TabBarButton(QWidget* parent = nullptr);

    // Shows the item (images and title colours of both states).
    void setItem(const TabBarItem& item);

    QRectF imageRectForContentRect(const QRectF& contentRect) const override;
    QRectF titleRectForContentRect(const QRectF& contentRect) const override;
};

} // namespace pf
