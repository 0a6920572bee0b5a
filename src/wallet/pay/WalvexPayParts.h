#pragma once
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

class QWidget;
namespace pf {
class Button;
class Label;
} // namespace pf

// Small building blocks the pay screens' rows share: the round check button, the thin
// rule at a row's foot, labels, and a font that shrinks until a text fits its label.
class WalvexPayParts {
public:
    // The width of the main screen, which every pay row is laid out from.
    static double screenWidth();

    // A 20 x 20 custom button centred at `centre`, showing `normal` and, while selected,
    // `selected` (files of the wallet's bundle) as its background.
    static pf::Button* checkButton(QWidget* parent, const QPointF& centre, const QString& normal,
                                   const QString& selected);
    // The rounded confirm button "tureBtn": "确认支付" in white `font` on `colour`, calling
    // `action` while `target` lives.
    static pf::Button* confirmButton(QWidget* parent, const QRectF& frame, const QFont& font, const QColor& colour,
                                     QObject* target, std::function<void()> action);
    // The back button "backBtn" at (0, 20) of the screens that hide the navigation bar, at
    // alpha 0.8, calling `action` while `target` lives: the bars' back chevron at their
    // margin in a corner a finger can hit, the chevron in the button's upper part, clear of
    // the order captions under it.
    static pf::Button* backButton(QWidget* parent, QObject* target, std::function<void()> action);
    // A grey line at alpha 0.6.
    static QWidget* rule(QWidget* parent, const QRectF& frame);
    static pf::Label* label(QWidget* parent, const QRectF& frame, const QFont& font, const QColor& colour,
                            Qt::Alignment alignment = Qt::AlignLeft);
    // The smallest type fitText goes down to.
    static constexpr double kSmallestPoints = 6;
    // Sets the text in the system font of `base`'s size and weight, made smaller (down to
    // kSmallestPoints) until the text fits the label's width.
    static void fitText(pf::Label* label, const QString& text, const QFont& base);
    // The width `text` takes in `font` within a box (screen width - 40) x 200.
    static double textWidth(const QString& text, const QFont& font);
    // The last four characters (all of a shorter text).
    static QString lastFour(const QString& text);
};
