/*
 * Lays tabs out as equal slices of the bar's width and keeps one selected. Each added button gets
 * its index as tag. A selection unselects the previous button and tells the delegate the old and
 * new tags, and the first button added is selected at once.
 */
#include "MYTabBar.h"
#include <QPainter>
#include "Color.h"
#include "Font.h"
#include "Image.h"
#include "MYTabBarButton.h"
#include "ViewFrame.h"

MYTabBar::MYTabBar(const QRectF& frame, QWidget* parent) : pf::View(frame, parent) {
    setObjectName(QStringLiteral("myTabBar"));
    pf::setBackgroundColor(this, Qt::white);
}

void MYTabBar::addTabBarButton(const QString& icon, const QString& selIcon, const QString& title) {
    auto* button = new MYTabBarButton(this);
    button->setImage(pf::Image::named(icon), pf::Button::Normal);
    button->setImage(pf::Image::named(selIcon), pf::Button::Selected);
    button->setImageContentMode(pf::ContentMode::Center);
    button->setTitle(title);
    button->setFont(pf::systemFont(11));
    button->setTitleAlignment(Qt::AlignHCenter);
    button->setTitleColor(Qt::gray);
    button->setTitleColor(pf::Color::colorWithHexString(kSelectedColor), pf::Button::Selected);
    // pressed fires on touch down, so the tab changes before the finger lifts.
    connect(button, &QAbstractButton::pressed, this, [this, button] { buttonClick(button); });
    btnArray_.append(button);
    const int count = int(btnArray_.size());
    // The tag is the button's index in btnArray_, which is the index the delegate receives.
    pf::setTag(button, count - 1);
    button->setObjectName(QStringLiteral("myTabBarButton%1").arg(count - 1));
    button->show();
    layoutSubviews();
    if (count == 1) buttonClick(button);
}

void MYTabBar::layoutSubviews() {
    const double W = pf::width(this), H = pf::height(this);
    const int count = int(btnArray_.size());
    // Five buttons on a 375-point bar are 75 points wide each, at x = 0, 75, 150, 225 and 300.
    for (int k = 0; k < count; ++k) pf::setFrame(btnArray_[k], QRectF(k * W / count, 0, W / count, H));
}

void MYTabBar::buttonClick(MYTabBarButton* button) { setSelectedButton(button); }

void MYTabBar::setSelectedButton(MYTabBarButton* button) {
    // With nothing selected before, the old index is reported as 0, so the first selection reports
    // 0 to 0.
    const unsigned from = selectedButton_ ? unsigned(pf::tag(selectedButton_)) : 0;
    if (selectedButton_) selectedButton_->setSelected(false);
    button->setSelected(true);
    selectedButton_ = button;
    if (MYTabBarDelegate* d = delegate()) d->tabBarDidSelectButtonFrom(this, from, unsigned(pf::tag(button)));
}

// The shadow: a faint line along the top edge.
void MYTabBar::paintEvent(QPaintEvent* event) {
    pf::View::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(0, 0, 0, 26));
    p.drawLine(QPointF(0, 0), QPointF(width(), 0));
}
