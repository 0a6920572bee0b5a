/*
 * Draws the navigation bar and fills it from a navigation item. showItem binds the bar to an item
 * and reconnects the item's changed signal to refresh. refresh adopts the item's title view and
 * custom left and right views as children, gives back views no longer wanted, sets the title label
 * and back button, then lays everything out. Background, shadow line and title font fall back to
 * NavigationBarAppearance while the bar has none of its own. Changes to background or translucency
 * emit lookChanged so that a container can move its pages.
 */
#include "NavigationBar.h"
#include <QPainter>
#include <algorithm>
#include "BarButtonItem.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "NavigationBarAppearance.h"
#include "NavigationItem.h"
#include "ViewFrame.h"

namespace pf {

namespace {
// The band under the status strip where content sits: 64 - 20 = 44 points.
constexpr double kBarHeight = NavigationBar::kHeight - NavigationBar::kStatusBarHeight;
constexpr double kSideMargin = BarButtonItem::kSideMargin;
const QColor kPlatformBackground(247, 247, 247);
const QColor kHairline(178, 178, 178);

// An image counts as opaque only when it exists and every pixel has full alpha. With no background
// image at all, a bar left to follow its background therefore reads as translucent.
bool isOpaque(const QPixmap& image) {
    if (image.isNull()) return false;
    if (!image.hasAlphaChannel()) return true;
    // Converting to ARGB32 lets each scan line be read as QRgb values whatever the source format.
    const QImage pixels = image.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}
} // namespace

NavigationBar::NavigationBar(QWidget* parent) : View(parent) {
    setObjectName(QStringLiteral("navigationBar"));
    title_ = new Label(this);
    title_->setObjectName(QStringLiteral("navigationBarTitle"));
    title_->setTextAlignment(Qt::AlignHCenter);
    back_ = new Button(this);
    back_->setObjectName(QStringLiteral("navigationBarBackButton"));
    back_->setContentHorizontalAlignment(Qt::AlignLeft);
    back_->setTitleAlignment(Qt::AlignLeft);
    // The button reaches the screen's edge so that the whole corner takes the finger;
    // its chevron keeps the bar's margin.
    back_->setContentEdgeInsets(QMarginsF(kSideMargin, 0, 0, 0));
    pf::setHidden(back_, true);
    refresh();
}

void NavigationBar::setBackgroundImage(const QPixmap& image) {
    background_ = image;
    refresh();
    emit lookChanged();
}

void NavigationBar::setShadowImage(const QPixmap& image) {
    shadow_ = image;
    // Marking the shadow as set lets even a null image override the appearance and hide the
    // hairline. Only a repaint is needed, since layout does not depend on the shadow.
    shadowSet_ = true;
    update();
}

bool NavigationBar::showsShadowLine() const {
    return shadowSet_ ? !shadow_.isNull() : NavigationBarAppearance::showsShadowLine();
}

QPixmap NavigationBar::effectiveBackground() const {
    return background_.isNull() ? NavigationBarAppearance::backgroundImage() : background_;
}

bool NavigationBar::isTranslucent() const {
    // -1 follows the opacity of the effective background; 0 and 1 are explicit choices made by
    // setTranslucent.
    if (translucent_ >= 0) return translucent_ == 1;
    return !isOpaque(effectiveBackground());
}

void NavigationBar::setTranslucent(bool translucent) {
    translucent_ = translucent ? 1 : 0;
    update();
    emit lookChanged();
}

void NavigationBar::setTintColor(const QColor& color) {
    tint_ = color;
    refresh();
}

QFont NavigationBar::titleFont() const {
    return titleFontSet_ ? titleFont_ : NavigationBarAppearance::titleFont();
}

void NavigationBar::setTitleTextAttributes(const QColor& color, const QFont& font) {
    titleColor_ = color;
    titleFont_ = font;
    titleFontSet_ = true;
    refresh();
}

void NavigationBar::onBack(QObject* context, std::function<void()> action) {
    back_->onTouchUpInside(context, std::move(action));
}

void NavigationBar::showItem(NavigationItem* item, const QString& backTitle) {
    if (item_ != item) {
        // Cuts every connection from the old item to this bar, so the old item's later changes no
        // longer trigger a refresh.
        if (item_) disconnect(item_, nullptr, this, nullptr);
        item_ = item;
        if (item) connect(item, &NavigationItem::changed, this, &NavigationBar::refresh);
    }
    backTitle_ = backTitle;
    // A null title means no page lies below. An empty but non-null title still allows a back
    // button showing only its chevron.
    hasBack_ = !backTitle.isNull();
    refresh();
}

// Re-reads the item: which views the bar shows, then where.
void NavigationBar::refresh() {
    QList<QWidget*> wanted;
    if (item_) {
        if (item_->titleView()) wanted.append(item_->titleView());
        if (item_->leftBarButtonItem() && item_->leftBarButtonItem()->customView())
            wanted.append(item_->leftBarButtonItem()->customView());
        if (item_->rightBarButtonItem() && item_->rightBarButtonItem()->customView())
            wanted.append(item_->rightBarButtonItem()->customView());
    }
    // Views placed before but no longer wanted are handed back. Views already deleted are skipped
    // through the QPointer check.
    for (const auto& v : placed_)
        if (v && !wanted.contains(v.data())) takeBack(v);
    placed_.clear();
    for (QWidget* v : wanted) {
        place(v);
        placed_.append(v);
    }

    title_->setText(item_ && !item_->titleView() ? item_->title() : QString());
    title_->setTextColor(titleColor_);
    title_->setFont(titleFont());
    // The label is hidden when there is no item or when a title view takes its place.
    pf::setHidden(title_, !item_ || item_->titleView());

    // The back button needs a page below, must not be hidden by the item, and gives way to a left
    // item.
    const bool showBack = item_ && hasBack_ && !item_->hidesBackButton() && !item_->leftBarButtonItem();
    const BarButtonItem::Appearance look = BarButtonItem::appearance();
    // A title colour set in the bar button appearance wins over the bar's tint.
    const QColor colour = look.titleColor.isValid() ? look.titleColor : tint_;
    back_->setImage(BarButtonItem::backChevron(look.titleFont, colour));
    // The leading space separates the text from the chevron image. A hidden or empty title leaves
    // the chevron alone.
    back_->setTitle(look.backButtonTitleHidden || backTitle_.isEmpty() ? QString() : QLatin1Char(' ') + backTitle_);
    back_->setTitleColor(colour);
    back_->setFont(look.titleFont);
    pf::setHidden(back_, !showBack);
    layoutSubviews();
    update();
}

void NavigationBar::place(QWidget* view) {
    // Reparents only when needed. Because setParent hides a widget, it is shown again afterwards
    // and raised above the bar's own views.
    if (view->parentWidget() != this) view->setParent(this);
    pf::setHidden(view, false);
    view->show();
    view->raise();
}

void NavigationBar::takeBack(QWidget* view) {
    // Views that have moved to another parent are left alone. Clearing the parent detaches a view
    // without deleting it.
    if (view->parentWidget() != this) return;
    view->hide();
    view->setParent(nullptr);
}

void NavigationBar::layoutSubviews() {
    const double w = pf::width(this);
    const double midY = kStatusBarHeight + kBarHeight / 2;
    pf::setFrame(title_, QRectF(w / 4, kStatusBarHeight, w / 2, kBarHeight));
    // The back button spans from the left edge to a quarter of the width plus the margin, but is
    // never smaller than kTouchSide in either direction.
    pf::setFrame(back_, QRectF(0, kStatusBarHeight, std::max(BarButtonItem::kTouchSide, kSideMargin + w / 4), std::max(BarButtonItem::kTouchSide, kBarHeight)));
    if (!item_) return;
    // The title view keeps its own size and is centred in the 44-point band.
    if (QWidget* v = item_->titleView()) pf::setCenter(v, QPointF(w / 2, midY));
    if (BarButtonItem* left = item_->leftBarButtonItem(); left && left->customView()) {
        QWidget* v = left->customView();
        pf::setFrame(v, QRectF(kSideMargin, midY - pf::height(v) / 2, pf::width(v), pf::height(v)));
    }
    if (BarButtonItem* right = item_->rightBarButtonItem(); right && right->customView()) {
        QWidget* v = right->customView();
        // The right view is aligned to the right margin, mirroring the left view.
        pf::setFrame(v, QRectF(w - kSideMargin - pf::width(v), midY - pf::height(v) / 2, pf::width(v), pf::height(v)));
    }
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap bg = effectiveBackground();
    // With no image from the bar or the appearance, the bar is filled with the platform grey.
    if (bg.isNull()) p.fillRect(rect(), kPlatformBackground);
    else p.drawPixmap(rect(), bg);
    if (showsShadowLine()) {
        p.setPen(kHairline);
        // The half-point offset puts the one-point hairline inside the bar's last row.
        p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }
}

} // namespace pf
