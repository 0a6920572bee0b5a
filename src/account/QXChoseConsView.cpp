/*
 * Builds and runs the customer chooser panel. GenerateChoseView clears earlier content, parks the
 * panel off screen and fills a scrolling white list through addRow. Each row's tick image gets tag
 * 10000+i and its tap button 20000+i, so aLastChoseCons can map a tapped button to its tick and
 * its row index. The report reaches the delegate through a single-shot timer owned by the panel
 * and RequestAndLoad, and Remove slides the panel back out.
 */
#include "QXChoseConsView.h"
#include <QFontMetricsF>
#include <cmath>
#include "Animation.h"
#include "Clock.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "QXAccountArtwork.h"
#include "ScrollView.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
constexpr double kFontPoints = 14;
const QColor kLineColor = QColor::fromRgbF(0.8, 0.8, 0.8);

pf::Label* rowLabel(QWidget* parent, const QRectF& frame, const QString& text) {
    auto* label = new pf::Label(frame, parent);
    label->setTextAlignment(Qt::AlignLeft);
    label->setFont(pf::systemFont(kFontPoints));
    label->setTextColor(Qt::black);
    label->setText(text);
    return label;
}
} // namespace

QXChoseConsView::QXChoseConsView(QWidget* parent) : pf::Button(parent) {
    setObjectName(QStringLiteral("QXChoseConsView"));
    onTouchUpInside(this, [this] { Remove(); });
}

void QXChoseConsView::GenerateChoseView(const QList<QXUserConsRela>& list, const QRectF& frame, QWidget* parentView,
                                        const QString& currentChoseConsno) {
    for (QWidget* child : pf::subviews(this)) pf::removeFromSuperview(child);
    const double W = frame.width(), H = frame.height();
    // Cancels any slide still running on the panel, so an unfinished animation cannot carry it
    // away from the frame set next.
    pf::Animation::cancelFor(this, true, false);
    // The panel starts three widths to the right, fully outside the visible area. Example: a width
    // of 375 places it at x = 1125 with the full height.
    pf::setFrame(this, QRectF(3 * W, 0, W, H));
    pf::setBackgroundColor(this, QColor::fromRgbF(0, 0, 0, 0.3));
    pf::setTag(this, kPanelTag);
    pf::addSubview(parentView, this);
    // An empty list still shows the dimmed layer but builds no list box.
    if (list.isEmpty()) return;

    // Only a ten-character current number is searched, and the first matching row takes the tick.
    // Otherwise currentChoseNumber_ keeps whatever value it already had.
    if (currentChoseConsno.size() == 10) {
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list.at(i).CONSNO() == currentChoseConsno) {
                currentChoseNumber_ = kCheckTagBase + i;
                break;
            }
    }

    const double w = W - 20, listHeight = kRowHeight * double(list.size());
    // The list box is a fixed 200 high and centred vertically, while its content is 40 per row.
    // Example: 3 rows give 120 and need no scrolling; 8 rows give 320 and scroll.
    auto* scroll = new pf::ScrollView(QRectF(10, H / 2 - kListHeight / 2, w, kListHeight));
    scroll->setObjectName(QStringLiteral("scroll_chosecons"));
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setContentSize(QSizeF(w, listHeight));
    pf::addSubview(this, scroll);

    auto* listView = new pf::View(QRectF(0, 0, w, listHeight));
    listView->setObjectName(QStringLiteral("view_chosecons"));
    pf::setBackgroundColor(listView, Qt::white);
    pf::Layer* layer = pf::Layer::of(listView);
    layer->setBorderWidth(1);
    layer->setBorderColor(kLineColor);
    pf::addSubview(scroll, listView);

    // The number column is as wide as a bracketed ten-digit placeholder, rounded up, so every
    // row's name starts at the same x.
    const double numberWidth =
        std::ceil(QFontMetricsF(pf::systemFont(kFontPoints)).horizontalAdvance(QStringLiteral("[0000000000]")));
    for (qsizetype i = 0; i < list.size(); ++i) addRow(listView, int(i), list.at(i), numberWidth);
}

void QXChoseConsView::addRow(QWidget* listView, int i, const QXUserConsRela& record, double w0) {
    const double w = pf::width(listView), y = kRowHeight * i;
    rowLabel(listView, QRectF(5, y + 5, w0, 30), QStringLiteral("[%1]").arg(record.CONSNO()));
    auto* tick = new pf::ImageView(QRectF(w - 35, y + 5, 30, 30), listView);
    pf::setTag(tick, kCheckTagBase + i);
    if (currentChoseNumber_ == kCheckTagBase + i) tick->setImage(QXAccountArtwork::checked());
    // The name takes the rest of the row: 10 left of it, then 35 for the tick at the right edge.
    rowLabel(listView, QRectF(w0 + 10, y + 5, w - w0 - 45, 30), record.CONSNAME());
    auto* line = new pf::View(QRectF(0, y + kRowHeight, w, 1), listView);
    pf::setBackgroundColor(line, kLineColor);
    // The full-row button is added after the labels and the tick, so it sits above them and
    // catches taps anywhere on the row.
    auto* row = new pf::Button(QRectF(0, y, w, kRowHeight), listView);
    pf::setTag(row, kRowTagBase + i);
    row->onTouchUpInside(this, [this, row] { aLastChoseCons(row); });
}

void QXChoseConsView::aLastChoseCons(pf::Button* rowButton) {
    // Without a delegate a row tap does nothing, not even move the tick.
    if (!delegate_ || !rowButton) return;
    if (currentChoseNumber_ != -1)
        if (auto* old = qobject_cast<pf::ImageView*>(pf::viewWithTag(this, int(currentChoseNumber_))))
            old->setImage(QPixmap());
    const int rowTag = pf::tag(rowButton);
    // Example: row button tag 20002 gives index 2 and tick tag 10002.
    currentChoseNumber_ = rowTag - kRowTagBase + kCheckTagBase;
    if (auto* tick = qobject_cast<pf::ImageView*>(pf::viewWithTag(this, int(currentChoseNumber_))))
        tick->setImage(QXAccountArtwork::checked());
    // Owned by the panel: a report still waiting goes with it.
    const qint64 index = rowTag - kRowTagBase;
    pf::Timer::singleShot(this, kReportDelay, [this, index] { RequestAndLoad(index); });
}

void QXChoseConsView::RequestAndLoad(qint64 index) {
    // The slide-out runs whether or not the delegate is still there.
    if (QXChoseConsDelegate* d = delegate_.get()) d->LastChoseCons(index);
    Remove();
}

void QXChoseConsView::Remove() {
    const QRectF f = pf::frame(this);
    // Slides back to three widths right, keeping the panel in its parent; a later
    // GenerateChoseView rebuilds it in place.
    pf::Animation::animate(kSlideSeconds, [this, f] { pf::setFrame(this, QRectF(3 * f.width(), 0, f.width(), f.height())); },
                           {}, this);
}
