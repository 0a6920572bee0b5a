/*
 * Draws one gauge tick. The constructor places the label at lineEnd(), and paintEvent draws the
 * white line from the chosen top corner to that same point, so line and text stay together.
 * Touches pass through the view to what lies beneath.
 */
#include "QXBrzierPathLine.h"
#include <QPainter>
#include <QtMath>
#include "Font.h"
#include "Label.h"
#include "ViewFrame.h"

namespace {
constexpr double kTextWidth = 60, kTextHeight = 20;
}

QXBrzierPathLine::QXBrzierPathLine(double lineAgle, int startFrom, double linelength, const QString& AngleText,
                                   const QRectF& frame, double linewidth, QWidget* parent)
    : pf::View(frame, parent), lineAgle_(lineAgle), startFrom_(startFrom), linelength_(linelength),
      AngleText_(AngleText), linewidth_(linewidth) {
    setObjectName(QStringLiteral("QXBrzierPathLine"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPointF end = lineEnd();
    const bool fromLeft = startFrom_ == 0;
    // From the left, the text box starts at the line's end; from the right, its 60-point box ends
    // there. In both cases the box top sits 5 points above the end.
    auto* text = new pf::Label(QRectF(fromLeft ? end.x() : end.x() - kTextWidth, end.y() - 5, kTextWidth, kTextHeight), this);
    text->setTextColor(Qt::white);
    text->setFont(pf::systemFont(10));
    text->setTextAlignment(fromLeft ? Qt::AlignLeft : Qt::AlignRight);
    text->setText(AngleText_);
}

QPointF QXBrzierPathLine::lineEnd() const {
    // Single precision, as the drawing has always taken them.
    const float a = float(qDegreesToRadians(lineAgle_));
    const double s = double(std::sin(a)), c = double(std::cos(a));
    if (startFrom_ == 0) return QPointF(linelength_ * c, linelength_ * s);
    // From the right, x also uses the sine. At 60 degrees and length 6 the end is about (W − 5.2,
    // 5.2).
    return QPointF(pf::width(this) - linelength_ * s, linelength_ * s);
}

void QXBrzierPathLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, linewidth_);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    p.setPen(pen);
    p.drawLine(QPointF(startFrom_ == 0 ? 0 : pf::width(this), 0), lineEnd());
}
