/*
 * Builds the guide once in viewDidLoad, resets it to the first image on each showing, and leaves
 * through the app delegate when scrolling passes the last image. leaving_ keeps repeated scroll
 * reports to one page change, and lastpageid_, set from outside before showing, picks the target.
 */
#include "PageShowViewController.h"
#include "AppDelegate.h"
#include "Image.h"
#include "ImageView.h"
#include "Screen.h"
#include "ScrollView.h"
#include "View.h"

namespace {
const char* kAboutPage = "id_QXAboutViewController";
}

PageShowViewController::PageShowViewController(QObject* parent) : pf::ViewController(parent) {}

void PageShowViewController::viewDidLoad() {
    const double W = pf::Screen::width();
    const double H = pf::Screen::height();
    pf::setBackgroundColor(view(), QColor(36, 36, 36));
    auto* scroll = new pf::ScrollView(pf::Screen::bounds());
    pf::setTag(scroll, kScrollTag);
    pf::setUserInteractionEnabled(scroll, true);
    scroll->setContentSize(QSizeF(kPageCount * W, H));
    scroll->setPagingEnabled(true);
    scroll->setDelegate(this);
    // Each image is one screen wide and named by its 1-based index, h1.png to h5.png.
    for (int i = 1; i <= kPageCount; ++i) {
        auto* image = new pf::ImageView(QRectF(W * (i - 1), 0, W, H), scroll);
        image->setImage(pf::Image::named(QString::asprintf("h%d.png", i)));
    }
    pf::addSubview(view(), scroll);
}

void PageShowViewController::viewDidAppear(bool /*animated*/) {
    leaving_ = false;
    if (auto* scroll = qobject_cast<pf::ScrollView*>(pf::viewWithTag(view(), kScrollTag)))
        scroll->setContentOffset(QPointF(0, 0), false);
}

void PageShowViewController::scrollViewDidScroll(pf::ScrollView* scrollView) {
    // The last image starts at 4 W: only a drag beyond it gets past.
    if (scrollView->contentOffset().x() > (kPageCount - 1) * pf::Screen::width()) leave();
}

void PageShowViewController::leave() {
    if (leaving_) return;
    leaving_ = true;
    AppDelegate* app = AppDelegate::App();
    QString target;
    // Only the about page's own identifier sends the guide back there; the start page's
    // identifier, or none, goes by login state.
    if (lastpageid_ == QLatin1String(kAboutPage)) target = QLatin1String(kAboutPage);
    else target = app->isLoggedIn() ? QStringLiteral("id_RootViewController") : QStringLiteral("id_LoginViewController");
    app->viewChange(target, QVariant(), true, QLatin1String(QXPageHub::kPush), QLatin1String(QXPageHub::kFromRight),
                    QXPageHub::kDuration, this);
}
