/*
 * Draws a four-character verification code as a widget. The constructor fills the 62-character
 * pool and draws a first code. change picks a new code, and a touch picks one and schedules a
 * repaint. paintEvent places each character at a random spot inside its own slot and crosses them
 * with random lines.
 */
#include "WalvexPooCodeView.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QRandomGenerator>
#include "Font.h"
#include "Layer.h"

namespace {
constexpr int kCodeLength = 4;
constexpr int kLines = 10;

// Returns 0 rather than asking the generator for a bound of zero or less, so a slot narrower than
// the glyph puts the glyph at the slot's left edge.
int below(int bound) { return bound > 0 ? int(QRandomGenerator::global()->bounded(bound)) : 0; }
QColor randomColour() { return QColor::fromRgbF(below(100) / 100.0, below(100) / 100.0, below(100) / 100.0); }
} // namespace

WalvexPooCodeView::WalvexPooCodeView(const QRectF& frame, QWidget* parent) : pf::View(frame, parent) {
    for (const QChar c : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
        changeArray << QString(c);
    pf::Layer::of(this)->setCornerRadius(5);
    pf::Layer::of(this)->setMasksToBounds(true);
    pf::setBackgroundColor(this, Qt::white);
    change();
}

void WalvexPooCodeView::change() {
    changeString.clear();
    for (int i = 0; i < kCodeLength; ++i) changeString += changeArray[below(int(changeArray.size()))];
}

bool WalvexPooCodeView::touchesBegan(const QPointF&) {
    change();
    update();
    return true;
}

void WalvexPooCodeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF area = rect();
    // Colours are drawn anew on every paint, so any repaint changes them, not only a touch, while
    // the code itself stays the same.
    p.fillRect(area, randomColour());
    const QSizeF s = QFontMetricsF(pf::systemFont(12)).size(Qt::TextSingleLine, QStringLiteral("S"));
    p.setFont(pf::systemFont(20));
    const double slot = changeString.isEmpty() ? 0 : area.width() / changeString.size();
    for (int i = 0; i < changeString.size(); ++i) {
        // With a width of 100 and four characters, each slot is 25 wide; a glyph measured 7 wide
        // starts 0 to 17 points into its slot.
        const double x = i * slot + below(int(slot - s.width()));
        const double y = below(int(area.height() - s.height()));
        p.drawText(QPointF(x, y + QFontMetricsF(p.font()).ascent()), changeString.mid(i, 1));
    }
    for (int i = 0; i < kLines; ++i) {
        p.setPen(QPen(randomColour(), 1));
        p.drawLine(QPointF(below(int(area.width())), below(int(area.height()))),
                   QPointF(below(int(area.width())), below(int(area.height()))));
    }
}
