/*
 * Builds the read-only text body under the given root: an optional grey frame, then a white panel,
 * then a text view inside the panel. Sizes come from the screen width and from the design height
 * left below `top`.
 */
#include "QXStaticTextPage.h"
#include "Font.h"
#include "QXFourInchLayout.h"
#include "Screen.h"
#include "TextView.h"
#include "View.h"
#include "ViewFrame.h"

pf::TextView* QXStaticTextPage::build(QWidget* root, const char* name, const QString& text, double top, bool framed) {
    const double w = pf::Screen::width();
    const double h = QXFourInchLayout::kDesignHeight - top;
    if (framed) {
        auto* frame = new pf::View(QRectF(0, top, w, h), root);
        frame->setObjectName(QStringLiteral("view_textframe"));
        pf::setTag(frame, QXFourInchLayout::kGrowTag3);
        pf::setBackgroundColor(frame, QColor(0xDD, 0xDD, 0xDD));
    }
    // With a frame, the panel starts one point lower and is one point shorter, so a one-point grey
    // strip of the frame shows along its top.
    auto* panel = new pf::View(QRectF(0, top + (framed ? 1 : 0), w, h - (framed ? 1 : 0)), root);
    panel->setObjectName(QStringLiteral("view_textpanel"));
    pf::setTag(panel, QXFourInchLayout::kGrowTag2);
    pf::setBackgroundColor(panel, Qt::white);
    // Insets the text view 10 points at each side and 8 at top and bottom, relative to the panel.
    auto* tv = new pf::TextView(QRectF(10, 8, w - 20, h - 16), panel);
    tv->setObjectName(QString::fromLatin1(name));
    pf::setTag(tv, QXFourInchLayout::kGrowTag);
    tv->setEditable(false);
    tv->setFont(pf::systemFont(15));
    tv->setText(text);
    return tv;
}
