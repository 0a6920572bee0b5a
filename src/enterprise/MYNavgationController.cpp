/*
 * Styles the bar after the base setup: an opaque background drawn from kBarColor, an empty shadow
 * image to drop the hairline, a white tint, and bold 18-point white titles.
 */
#include "MYNavgationController.h"
#include "BarButtonItem.h"
#include "Color.h"
#include "Font.h"
#include "Image.h"
#include "NavigationBar.h"

MYNavgationController::MYNavgationController(pf::ViewController* root, QObject* parent)
    : pf::NavigationController(root, parent) {}

void MYNavgationController::viewDidLoad() {
    pf::NavigationController::viewDidLoad();
    pf::NavigationBar* bar = navigationBar();
    bar->setTranslucent(false);
    bar->setBackgroundImage(pf::Image::imageWithColor(pf::Color::colorWithHexString(QLatin1String(kBarColor))));
    bar->setShadowImage(QPixmap());
    bar->setTintColor(Qt::white);
    bar->setTitleTextAttributes(Qt::white, pf::boldSystemFont(18));
    // Application-wide, as the bar-button look is: white titles, back buttons as a bare arrow.
    pf::BarButtonItem::setAppearance({Qt::white, pf::systemFont(17), true});
}
