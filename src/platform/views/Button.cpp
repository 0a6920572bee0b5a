/*
 * A button whose title, title colour, image and background are each looked up by state, with the
 * fallbacks in pick(). The state is a mask of Highlighted, Selected and Disabled, built from
 * isEnabled(), isDown() and selected_. syncText() copies the current title into QAbstractButton's
 * text on press, release, enabled change, selection change and title change, so text() matches
 * what is drawn. Layout puts the image and the title in one row inside the content insets.
 */
#include "Button.h"
#include "Font.h"
#include "View.h"
#include "ViewFrame.h"
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace pf {

Button::Button(QWidget* parent, Type type) : QAbstractButton(parent), type_(type) {
    setFont(systemFont(15));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    // Pressing and releasing change the state, and with it possibly the title.
    connect(this, &QAbstractButton::pressed, this, &Button::syncText);
    connect(this, &QAbstractButton::released, this, &Button::syncText);
    detail::adopt(this);
}

Button::Button(const QRectF& f, QWidget* parent, Type type) : Button(parent, type) { setFrame(this, f); }

template <class T>
T Button::pick(const QHash<int, T>& table, int state) {
    // The state's own value, else the selected one for selected-and-highlighted, else normal.
    if (auto it = table.find(state); it != table.end()) return *it;
    // For example, Selected|Highlighted with no entry of its own uses Selected, but
    // Disabled|Selected with no entry goes straight to Normal.
    if ((state & Selected) && (state & Highlighted))
        if (auto it = table.find(Selected); it != table.end()) return *it;
    return table.value(Normal);
}

int Button::currentState() const {
    // A disabled button is never reported as highlighted, even while it is held down.
    if (!isEnabled()) return Disabled | (selected_ ? Selected : 0);
    return (isDown() ? Highlighted : 0) | (selected_ ? Selected : 0);
}

// Every per-state setter stores its value under the exact mask given; lookups then fall back
// through pick().
void Button::setTitle(const QString& t, int state) { titles_.insert(state, t); syncText(); }
QString Button::title(int state) const { return titles_.value(state); }

void Button::setTitleColor(const QColor& c, int state) { titleColors_.insert(state, c); update(); }
QColor Button::titleColor(int state) const { return titleColors_.value(state); }

QColor Button::currentTitleColor() const {
    const QColor c = pick(titleColors_, currentState());
    if (c.isValid()) return c;
    // With no colour set, a system button is blue, faded while pressed and grey when disabled; any
    // other type is white.
    if (type_ == Type::System)
        return isEnabled() ? (isDown() ? QColor(0, 122, 255, 80) : QColor(0, 122, 255)) : QColor(142, 142, 147);
    return Qt::white;
}

void Button::setImage(const QPixmap& img, int state) { images_.insert(state, img); update(); }
QPixmap Button::image(int state) const { return images_.value(state); }
void Button::setBackgroundImage(const QPixmap& img, int state) { backgrounds_.insert(state, img); update(); }
QPixmap Button::backgroundImage(int state) const { return backgrounds_.value(state); }

void Button::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    syncText();
}

void Button::onTouchUpInside(QObject* context, std::function<void()> action) {
    // Tied to clicked, so the action runs on a release inside the button; with a context, the
    // connection ends when the context is destroyed.
    connect(this, &QAbstractButton::clicked, context ? context : this, [action = std::move(action)] { action(); });
}

void Button::syncText() {
    const QString t = currentTitle();
    if (text() != t) setText(t);
    // Repaints even when the text is unchanged, because the colour, image or background may differ
    // in the new state.
    update();
}

void Button::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) syncText();
}

QSizeF Button::titleSize() const {
    const QString t = currentTitle();
    // No title gives an empty size, which titleRectForContentRect() turns into an empty rect.
    if (t.isEmpty()) return {};
    const QFontMetricsF fm(font());
    return QSizeF(fm.horizontalAdvance(t), fm.height());
}

QRectF Button::contentRectForBounds(const QRectF& b) const { return b.marginsRemoved(contentInsets_); }

namespace {
// Image then title side by side, the pair placed by the alignment, each centred vertically.
double pairLeft(const QRectF& content, double total, Qt::Alignment a) {
    if (a & Qt::AlignLeft) return content.left();
    // AlignLeft is checked first, so a mask with both left and right places the pair at the left.
    if (a & Qt::AlignRight) return content.right() - total;
    return content.left() + (content.width() - total) / 2;
}
}

QRectF Button::imageRectForContentRect(const QRectF& c) const {
    const QPixmap img = currentImage();
    if (img.isNull()) return {};
    // Clamped to the content size one dimension at a time.
    QSizeF s = img.deviceIndependentSize().boundedTo(c.size());
    // The title's share is capped at what the image leaves. For example, a 20 wide image and a 200
    // wide title in 100 wide content give a total of 100, so a centred pair starts at the left
    // edge.
    const double total = s.width() + std::min(titleSize().width(), c.width() - s.width());
    return QRectF(QPointF(pairLeft(c, total, contentAlignment_), c.center().y() - s.height() / 2), s);
}

QRectF Button::titleRectForContentRect(const QRectF& c) const {
    const QSizeF img = currentImage().isNull() ? QSizeF() : currentImage().deviceIndependentSize().boundedTo(c.size());
    QSizeF t = titleSize();
    if (t.isEmpty()) return {};
    t.setWidth(std::min(t.width(), c.width() - img.width()));
    const double total = img.width() + t.width();
    // Uses the same total as imageRectForContentRect(), so the title begins exactly where the
    // image ends.
    return QRectF(QPointF(pairLeft(c, total, contentAlignment_) + img.width(), c.center().y() - t.height() / 2), t);
}

void Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int state = currentState();
    const QPixmap bg = pick(backgrounds_, state);
    // Dims only when the pressed state has neither its own background nor its own image; the
    // opacity also applies to the image and the title drawn after it.
    const bool dim = isDown() && !backgrounds_.contains(state) && !images_.contains(state);
    if (dim) p.setOpacity(0.6); // a pressed button without its own artwork darkens
    drawImage(p, bg, rect(), ContentMode::ScaleToFill);
    drawImage(p, currentImage(), imageRect(), imageMode_);
    const QString t = currentTitle();
    if (!t.isEmpty()) {
        const QRectF r = titleRect();
        p.setFont(font());
        p.setPen(currentTitleColor());
        // A title too wide for its rect is elided in the middle.
        p.drawText(r, int(titleAlignment_ | Qt::AlignVCenter),
                   QFontMetricsF(font()).elidedText(t, Qt::ElideMiddle, r.width()));
    }
}

} // namespace pf
