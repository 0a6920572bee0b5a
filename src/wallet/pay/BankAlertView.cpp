/*
 * Builds the notice panel. The constructor installs the overlay gate, forces its own frame and
 * gives it a rounded white look. createUI then stacks a title, the wrapped message shrunk until it
 * fits, and a bordered button below them. The button only runs the creator's btnClick, with
 * controller as the connection context.
 */
#include "BankAlertView.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "OverlayGate.h"
#include "ViewFrame.h"
#include "WalvexPayParts.h"

BankAlertView::BankAlertView(const QRectF& frame, QObject* controller, std::function<void()> btnClick, QWidget* parent)
    : pf::View(frame, parent) {
    setObjectName(QStringLiteral("bankAlertView"));
    pf::OverlayGate::install(this);
    // The given frame is replaced; on a 375-point screen the panel is 335 by 180 at the origin.
    pf::setFrame(this, QRectF(0, 0, WalvexPayParts::screenWidth() - 40, 180));
    pf::setBackgroundColor(this, Qt::white);
    pf::Layer::of(this)->setCornerRadius(8);
    pf::Layer::of(this)->setMasksToBounds(true);
    createUI(controller, std::move(btnClick));
}

namespace {
// The largest system font up to `points` at which the whole text fits the label's frame
// (the notice must be read to its end).
void shrinkToFit(pf::Label* label, double points) {
    const QSizeF box = pf::frame(label).size();
    constexpr double kSmallest = 8;
    // Steps down one point at a time and measures against a practically unbounded height; if even
    // 8 points overflows, the loop ends with 8 points set.
    for (double size = points; size >= kSmallest; size -= 1) {
        label->setFont(pf::systemFont(size));
        if (label->sizeThatFits(QSizeF(box.width(), 10000)).height() <= box.height()) return;
    }
}
} // namespace

void BankAlertView::createUI(QObject* controller, std::function<void()> btnClick) {
    const double w = pf::width(this);
    auto* title = WalvexPayParts::label(this, QRectF(0, 0, w - 30, 20), pf::boldSystemFont(18), Qt::gray, Qt::AlignHCenter);
    pf::setCenter(title, QPointF(w / 2, 20));
    title->setText(QStringLiteral("说明"));
    auto* message = WalvexPayParts::label(this, QRectF(15, pf::frame(title).bottom() + 10, w - 30, 80),
                                          pf::systemFont(15), Qt::black, Qt::AlignHCenter);
    message->setObjectName(QStringLiteral("bankAlertMessage"));
    message->setNumberOfLines(0);
    message->setText(QString::fromUtf8(kMessage));
    shrinkToFit(message, 15);
    auto* button = new pf::Button(QRectF(0, 0, 80, 30), this, pf::Button::Type::System);
    button->setObjectName(QStringLiteral("bankAlertButton"));
    // The button is centred 30 points below the message's frame, which stays 80 high whatever font
    // the shrinking settled on.
    pf::setCenter(button, QPointF(w / 2, pf::frame(message).bottom() + 30));
    button->setTitle(QStringLiteral("确定"));
    button->setFont(pf::boldSystemFont(15));
    pf::Layer::of(button)->setBorderWidth(2);
    pf::Layer::of(button)->setBorderColor(Qt::gray);
    button->onTouchUpInside(controller, std::move(btnClick));
}
