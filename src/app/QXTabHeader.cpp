/*
 * Builds a tab page's navigation-bar header: a white title label sized to its text, and image
 * buttons placed as left or right bar items. Both button setters share one builder and differ only
 * in object name and bar slot.
 */
#include "QXTabHeader.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "Label.h"
#include "NavigationItem.h"
#include "ViewController.h"
#include "Screen.h"
#include "ViewFrame.h"
#include <cmath>

namespace {
constexpr double kTitleWidth = 80, kTitleHeight = 30;
}

pf::Label* QXTabHeader::setTitle(pf::ViewController* page, const QString& title) {
    auto* label = new pf::Label(QRectF(0, 0, kTitleWidth, kTitleHeight));
    label->setObjectName(QStringLiteral("titleView"));
    label->setFont(pf::systemFont(22));
    label->setTextAlignment(Qt::AlignHCenter);
    label->setTextColor(Qt::white);
    label->setText(title);
    // As wide as its text, whatever the font: the bar centres it, and nothing is cut.
    const double width = std::ceil(label->sizeThatFits(QSizeF(pf::Screen::width(), kTitleHeight)).width());
    // For example, text measuring 112.3 points gives a label 113 wide, and a title measuring 50
    // stays 80 wide.
    pf::setFrame(label, QRectF(0, 0, qMax(kTitleWidth, width), kTitleHeight));
    // The navigation item takes the label as its title view. The label is also returned so a
    // caller can change its text later.
    pf::NavigationItem::of(page)->setTitleView(label);
    return label;
}

pf::Button* QXTabHeader::imageButton(pf::ViewController* page, const QString& image, std::function<void()> action) {
    // The button is 30 x 30 whatever the image's own size.
    auto* button = new pf::Button(QRectF(0, 0, 30, 30));
    button->setImage(pf::Image::named(image));
    // The page is passed as the context of the touch handler.
    button->onTouchUpInside(page, std::move(action));
    return button;
}

pf::Button* QXTabHeader::setLeftButton(pf::ViewController* page, const QString& image, std::function<void()> action) {
    pf::Button* button = imageButton(page, image, std::move(action));
    button->setObjectName(QStringLiteral("leftBarButton"));
    pf::NavigationItem::of(page)->setLeftBarButtonItem(new pf::BarButtonItem(button));
    return button;
}

pf::Button* QXTabHeader::setRightButton(pf::ViewController* page, const QString& image, std::function<void()> action) {
    pf::Button* button = imageButton(page, image, std::move(action));
    button->setObjectName(QStringLiteral("rightBarButton"));
    pf::NavigationItem::of(page)->setRightBarButtonItem(new pf::BarButtonItem(button));
    return button;
}
