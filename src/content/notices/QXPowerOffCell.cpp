/*
 * Builds the labels and buttons of one notice row inside the cell's content view, at frames worked
 * out from the width W passed in. The layout runs top to bottom: the cut time with an optional
 * follow button, an optional status line, the wrapping scope text with an optional badge over its
 * start, and the kind line with an optional report button. The vertical positions after the status
 * line, and the scope height, come from QXNoticeEntry. Each button carries the row as its tag. The
 * controller reaches the buttons through followButton() and reportButton() to attach their taps.
 */
#include "QXPowerOffCell.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "Label.h"
#include "QXNoticeEntry.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
const QColor kTimeColor(0xFF, 0x66, 0x00);

// Makes a label on the system font at the given point size and colour. Its background is set to a
// default-constructed QColor rather than inherited.
pf::Label* label(QWidget* parent, const char* name, const QRectF& frame, const QString& text, double points,
                 const QColor& color = Qt::black) {
    auto* l = new pf::Label(frame, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(pf::systemFont(points));
    l->setTextColor(color);
    l->setText(text);
    pf::setBackgroundColor(l, QColor());
    return l;
}

// Captions are the 11-point, right-aligned titles in the left column. No pointer to them is kept.
void caption(QWidget* parent, const char* name, const QRectF& frame, const QString& text) {
    label(parent, name, frame, text, 11)->setTextAlignment(Qt::AlignRight);
}
} // namespace

QXPowerOffCell::QXPowerOffCell(const QXTextMap& e, int row, double W, Follow follow)
    : pf::TableViewCell(pf::TableViewCell::Style::Default, QString()) {
    QWidget* c = contentView();
    caption(c, "lb_timecaption", QRectF(3, 3, 55, 20), QStringLiteral("停电时间："));
    label(c, "lb_time", QRectF(60, 3, W - 60, 20), QXNoticeEntry::timeSpan(e), 12, kTimeColor);
    // With Hidden, follow_ stays null. The controller then finds no follow button and attaches no
    // handler.
    if (follow != Follow::Hidden) {
        follow_ = new pf::Button(QRectF(W - 34, 1, 23, 23), c);
        follow_->setObjectName(QStringLiteral("btn_focus"));
        follow_->setImage(pf::Image::named(follow == Follow::Followed ? QStringLiteral("cut_attentiotn_true.png")
                                                                      : QStringLiteral("cut_attentiotn_false.png")));
        // The selected state mirrors the image chosen above, so both say whether the notice is
        // followed.
        follow_->setSelected(follow == Follow::Followed);
        pf::setTag(follow_, row);
    }
    if (QXNoticeEntry::hasStatus(e)) {
        caption(c, "lb_secondcaption", QRectF(3, 26, 78, 20), QXNoticeEntry::secondCaption(e));
        label(c, "lb_secondtime", QRectF(80, 26, 240, 20), QXNoticeEntry::secondTime(e), 12, kTimeColor);
    }
    // The scope row starts where QXNoticeEntry places it, because the optional status line above
    // shifts it. Its height is also computed there so the wrapped text fits a width of W - 62.
    const double y0 = QXNoticeEntry::captionTop(e);
    caption(c, "lb_scopecaption", QRectF(3, y0, 55, 20), QStringLiteral("停电范围："));
    auto* scope = label(c, "lb_scope", QRectF(60, y0, W - 62, QXNoticeEntry::scopeLabelHeight(e, W)),
                        QXNoticeEntry::scopeText(e), 13);
    scope->setNumberOfLines(0);
    const QString badge = QXNoticeEntry::badge(e);
    if (!badge.isEmpty()) {
        // The badge starts with an empty frame. It is then sized to its text, within W wide and 20
        // high, at the start of the scope line. raise() keeps it above the scope label created
        // earlier.
        auto* b = label(c, "lb_badge", QRectF(60, y0, 0, 0), badge, 13, QXNoticeEntry::badgeColor(e));
        pf::setFrame(b, QRectF(QPointF(60, y0), b->sizeThatFits(QSizeF(W, 20))));
        b->raise();
    }
    // The kind line's top depends on W because the scope above it wraps by width.
    const double y1 = QXNoticeEntry::kindTop(e, W);
    caption(c, "lb_kindcaption", QRectF(3, y1, 55, 20), QStringLiteral("停电类别："));
    label(c, "lb_kind", QRectF(60, y1, W - 62, 20), QXNoticeEntry::kindText(e), 13);
    if (QXNoticeEntry::hasReportButton(e)) {
        // The report button shares the kind line at x 150. Its insets pull the title left so that
        // it sits beside the image inside the 80-wide button.
        report_ = new pf::Button(QRectF(150, y1, 80, 20), c);
        report_->setObjectName(QStringLiteral("btn_report"));
        report_->setImage(pf::Image::named(QStringLiteral("icon_cut_xianchang.png")));
        report_->setTitle(QStringLiteral("直击现场"));
        report_->setTitleColor(QColor(0x14, 0xA3, 0x99));
        report_->setFont(pf::systemFont(13));
        report_->setContentHorizontalAlignment(Qt::AlignLeft);
        report_->setImageEdgeInsets(QMarginsF(0, 0, 55, 0));
        report_->setTitleEdgeInsets(QMarginsF(-20, 0, 0, 0));
        pf::setTag(report_, row);
    }
}
