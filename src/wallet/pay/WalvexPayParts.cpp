/*
 * Small builders shared by the pay screens. Each creates one widget under the given parent, styles
 * it the same way and returns it, so screens pass only frames, fonts and colours. fitText shrinks
 * a label's font until the text fits the label's width, and textWidth measures wrapped text.
 */
#include "WalvexPayParts.h"
#include <QFontMetricsF>
#include "BarButtonItem.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexLook.h"

double WalvexPayParts::screenWidth() { return pf::Screen::bounds().width(); }

pf::Button* WalvexPayParts::checkButton(QWidget* parent, const QPointF& centre, const QString& normal,
                                        const QString& selected) {
    auto* button = new pf::Button(QRectF(0, 0, 20, 20), parent);
    // The 20×20 button is centred on the given point, so a centre of (30, 25) puts its frame at
    // (20, 15).
    pf::setCenter(button, centre);
    button->setBackgroundImage(WalvexLook::image(normal), pf::Button::Normal);
    // The selected image shows once the button is marked selected; the normal one shows otherwise.
    button->setBackgroundImage(WalvexLook::image(selected), pf::Button::Selected);
    return button;
}

pf::Button* WalvexPayParts::confirmButton(QWidget* parent, const QRectF& frame, const QFont& font,
                                          const QColor& colour, QObject* target, std::function<void()> action) {
    auto* button = new pf::Button(frame, parent, pf::Button::Type::System);
    button->setObjectName(QStringLiteral("tureBtn"));
    button->setTitle(QStringLiteral("确认支付"));
    button->setTitleColor(Qt::white);
    button->setFont(font);
    pf::setBackgroundColor(button, colour);
    // The corner radius clips the background only because masksToBounds is on.
    pf::Layer::of(button)->setCornerRadius(5);
    pf::Layer::of(button)->setMasksToBounds(true);
    button->onTouchUpInside(target, std::move(action));
    return button;
}

pf::Button* WalvexPayParts::backButton(QWidget* parent, QObject* target, std::function<void()> action) {
    constexpr double kLift = 8; // points the arrow keeps above the button's centre line
    pf::Button* button = pf::BarButtonItem::makeBackButton(Qt::white, pf::BarButtonItem::kSideMargin);
    pf::addSubview(parent, button);
    button->setObjectName(QStringLiteral("backBtn"));
    // Keeps the back button's own size and moves it to the left edge, 20 points down.
    pf::setFrame(button, QRectF(QPointF(0, 20), pf::size(button)));
    pf::setAlpha(button, 0.8);
    // Insets of -8 at the top and +8 at the bottom shift the image up by kLift without changing
    // the button's frame.
    button->setImageEdgeInsets(QMarginsF(0, -kLift, 0, kLift));
    button->onTouchUpInside(target, std::move(action));
    return button;
}

QWidget* WalvexPayParts::rule(QWidget* parent, const QRectF& frame) {
    auto* line = new pf::View(frame, parent);
    pf::setBackgroundColor(line, Qt::gray);
    pf::setAlpha(line, 0.6);
    return line;
}

pf::Label* WalvexPayParts::label(QWidget* parent, const QRectF& frame, const QFont& font, const QColor& colour,
                                 Qt::Alignment alignment) {
    auto* label = new pf::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    return label;
}

void WalvexPayParts::fitText(pf::Label* label, const QString& text, const QFont& base) {
    // The pay screens' fonts are system fonts, sized in pixels.
    const double points = base.pixelSize() > 0 ? base.pixelSize() : base.pointSizeF();
    // The font is chosen against the label's current width and never goes below kSmallestPoints.
    label->setFont(pf::fittingSystemFont(text, pf::width(label), points, kSmallestPoints, base.bold()));
    label->setText(text);
}

double WalvexPayParts::textWidth(const QString& text, const QFont& font) {
    // Text wraps within the screen width less 40 points (335 on a 375-wide screen), so the result
    // is the width of the widest wrapped line.
    const QRectF box(0, 0, screenWidth() - 40, 200);
    return QFontMetricsF(font).boundingRect(box, Qt::TextWordWrap, text).width();
}

// Text shorter than four characters is returned whole.
QString WalvexPayParts::lastFour(const QString& text) { return text.right(4); }
