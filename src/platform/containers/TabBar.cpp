/*
 * Shows one TabBarButton per item in equal-width columns. setItems rebuilds every button, an
 * out-of-range selection becomes -1, and each tap goes to the single listener set by onTap. It
 * paints a background only when its layer has no colour, and always draws a top hairline.
 */
#include "TabBar.h"
#include <QPainter>
#include "Layer.h"
#include "TabBarButton.h"
#include "ViewFrame.h"

namespace pf {

namespace {
QColor& defaultBackground() {
    // A process-wide default background, invalid until it is set; paintEvent then uses the
    // platform grey.
    static QColor c;
    return c;
}
const QColor kPlatformBackground(247, 247, 247);
const QColor kHairline(178, 178, 178);
} // namespace

TabBar::TabBar(QWidget* parent) : View(parent) { setObjectName(QStringLiteral("tabBar")); }

void TabBar::setDefaultBackgroundColor(const QColor& color) { defaultBackground() = color; }
QColor TabBar::defaultBackgroundColor() { return defaultBackground(); }

void TabBar::setItems(const QList<TabBarItem>& items) {
    items_ = items;
    rebuildButtons();
}

void TabBar::setItem(int index, const TabBarItem& item) {
    if (index < 0 || index >= count()) return;
    items_[index] = item;
    buttons_[index]->setItem(item);
}

void TabBar::setSelectedIndex(int index) {
    // An index out of range selects nothing.
    selected_ = (index >= 0 && index < count()) ? index : -1;
    for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setSelected(i == selected_);
}

void TabBar::onTap(QObject* context, std::function<void(int)> listener) {
    // A new listener replaces the previous one.
    listener_ = std::move(listener);
    listenerContext_ = context;
    // Without a context the listener is always called; with one, it is called only while
    // listenerContext_ still tests true.
    hasContext_ = context != nullptr;
}

void TabBar::tapped(int index) {
    if (listener_ && (!hasContext_ || listenerContext_)) listener_(index);
}

void TabBar::rebuildButtons() {
    // The old buttons are deleted before new ones are built for the current items and selection.
    qDeleteAll(buttons_);
    buttons_.clear();
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new TabBarButton(this);
        b->setObjectName(QStringLiteral("tabBarButton%1").arg(i));
        b->setItem(items_[i]);
        b->setSelected(i == selected_);
        b->show();
        // Each button captures its own index for the tap.
        b->onTouchUpInside(this, [this, i] { tapped(i); });
        buttons_.append(b);
    }
    layoutSubviews();
}

void TabBar::layoutSubviews() {
    if (buttons_.isEmpty()) return;
    // Equal columns: 320 points and 4 buttons give 80 points each.
    const double w = pf::width(this) / buttons_.size();
    for (int i = 0; i < buttons_.size(); ++i) pf::setFrame(buttons_[i], QRectF(i * w, 0, w, kHeight));
}

void TabBar::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // A colour on the layer wins; only without one does the bar fill its own background.
    if (!Layer::find(this) || !Layer::find(this)->backgroundColor().isValid()) {
        const QColor bg = defaultBackground().isValid() ? defaultBackground() : kPlatformBackground;
        p.fillRect(rect(), bg);
    }
    p.setPen(kHairline);
    // The hairline runs along the top edge.
    p.drawLine(QPointF(0, 0), QPointF(width(), 0));
    Q_UNUSED(event);
}

} // namespace pf
