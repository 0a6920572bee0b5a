/*
 * Draws word-wrapped or single-line elided text, vertically centred, with an optional shadow. It
 * measures the same way for sizeThatFits and sizeToFit. Multi-line layout goes through breakLines,
 * which splits paragraphs, wraps them and cuts the last allowed line with an ellipsis. Painting
 * caps the line count by how many lines fit the height.
 */
#include "Label.h"
#include "Font.h"
#include "View.h"
#include "ViewFrame.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <cmath>

namespace pf {

Label::Label(QWidget* parent) : QLabel(parent) {
    setFont(systemFont(17));
    setAttribute(Qt::WA_TranslucentBackground);
    setUserInteractionEnabled(this, false); // touches go through to the parent, as on the phone
    detail::adopt(this);
}

Label::Label(const QRectF& f, QWidget* parent) : Label(parent) { setFrame(this, f); }

void Label::setTextColor(const QColor& color) { textColor_ = color; update(); }
void Label::setTextAlignment(Qt::Alignment a) { alignment_ = a & Qt::AlignHorizontal_Mask; update(); }
// Negative counts become 0, which means no limit.
void Label::setNumberOfLines(int lines) { lines_ = std::max(0, lines); update(); }
void Label::setShadowColor(const QColor& color) { shadowColor_ = color; update(); }
void Label::setShadowOffset(const QPointF& offset) { shadowOffset_ = offset; update(); }

namespace {
// Holds the kept line strings, the spacing between them, and the widest line (capped at the layout
// width).
struct Lines {
    QStringList texts;
    double lineHeight = 0;
    double widest = 0;
};

// The text's paragraphs: "\r\n", "\r" and "\n" each end a line, as on the phone.
QStringList paragraphsOf(const QString& text) {
    // Static, so the pattern is compiled only once.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

// Breaks `text` into lines no wider than `width` (at most `maxLines`, 0 = no limit);
// the last kept line is cut with an ellipsis when text is left over.
Lines breakLines(const QString& text, const QFont& font, double width, int maxLines) {
    Lines out;
    const QFontMetricsF fm(font);
    out.lineHeight = fm.lineSpacing();
    const QStringList paragraphs = paragraphsOf(text);
    for (int p = 0; p < paragraphs.size(); ++p) {
        QTextLayout layout(paragraphs[p], font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A zero or negative width is raised to 1, so each line still gets a width.
            line.setLineWidth(std::max(1.0, width));
            // With maxLines 3 this becomes true once two lines are kept.
            const bool lastAllowed = maxLines > 0 && out.texts.size() == maxLines - 1;
            // Leftover text includes later paragraphs, not only the rest of this one.
            const bool moreText = line.textStart() + line.textLength() < paragraphs[p].size() || p + 1 < paragraphs.size();
            QString piece = paragraphs[p].mid(line.textStart(), line.textLength());
            if (lastAllowed && moreText) { // everything left, on one line cut with an ellipsis
                // The remainder of this paragraph and all later ones are joined by spaces before
                // eliding.
                const QString rest = (QStringList{paragraphs[p].mid(line.textStart())} + paragraphs.mid(p + 1)).join(' ');
                piece = fm.elidedText(rest, Qt::ElideRight, width);
            }
            while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);
            out.texts << piece;
            out.widest = std::max(out.widest, std::min(width, fm.horizontalAdvance(piece)));
            if (lastAllowed) break;
        }
        layout.endLayout();
        // Stops the paragraph loop once the line limit is reached inside a paragraph.
        if (maxLines > 0 && out.texts.size() >= maxLines) break;
    }
    return out;
}
}

QSizeF Label::sizeThatFits(const QSizeF& limit) const {
    // A zero or negative limit means effectively unbounded width.
    const double w = limit.width() > 0 ? limit.width() : 1e6;
    // Single-line height uses the font height rather than line spacing, and paragraphs are joined
    // by spaces as in painting.
    if (lines_ == 1) {
        const QFontMetricsF fm(font());
        return QSizeF(std::ceil(std::min(w, fm.horizontalAdvance(paragraphsOf(text()).join(QLatin1Char(' '))))),
                      std::ceil(fm.height()));
    }
    const Lines l = breakLines(text(), font(), w, lines_);
    return QSizeF(std::ceil(l.widest), std::ceil(l.lineHeight * l.texts.size()));
}

// A single line is measured unbounded so the label grows to its text; otherwise the current width
// is kept and only the height is found.
void Label::sizeToFit() { pf::setSize(this, sizeThatFits(QSizeF(lines_ == 1 ? 0 : pf::width(this), 0))); }

void Label::paintEvent(QPaintEvent*) {
    if (text().isEmpty()) return;
    QPainter p(this);
    p.setFont(font());
    const QRectF area = rect();
    const QFontMetricsF fm(font());
    QStringList lines;
    double lineHeight = fm.lineSpacing();
    if (lines_ == 1) {
        lines << fm.elidedText(paragraphsOf(text()).join(QLatin1Char(' ')), Qt::ElideRight, area.width());
    } else {
        // Example: height 50 and spacing 20 give 2 lines; never fewer than 1.
        const int fit = std::max(1, int(area.height() / lineHeight));
        // With no line limit the height decides; otherwise the smaller of the limit and what fits.
        const Lines l = breakLines(text(), font(), area.width(), lines_ == 0 ? fit : std::min(lines_, fit));
        lines = l.texts;
    }
    const double total = lineHeight * lines.size();
    // The block of lines is centred vertically in the label.
    double top = area.top() + (area.height() - total) / 2;
    for (const QString& line : lines) {
        const QRectF r(area.left(), top, area.width(), lineHeight);
        const int flags = int(alignment_ | Qt::AlignVCenter);
        // The shadow is painted first, underneath, and only when its colour is valid and not fully
        // transparent.
        if (shadowColor_.isValid() && shadowColor_.alpha() > 0) {
            p.setPen(shadowColor_);
            p.drawText(r.translated(shadowOffset_), flags, line);
        }
        p.setPen(textColor_);
        p.drawText(r, flags, line);
        top += lineHeight;
    }
}

} // namespace pf
