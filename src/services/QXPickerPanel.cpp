/*
 * Builds a hidden choice panel with a white rounded picker, a fixed band, a scrolling wheel of row
 * buttons, and two buttons. show replaces the entries, rebuilds the rows and turns the wheel to
 * the chosen row. Every scroll updates selected_ to the row in the band, and once movement stops
 * the settle timer snaps the wheel onto that row. Row i sits in the band exactly when the wheel's
 * offset is i * kRowHeight. press hides the panel, then reports the result to the owner.
 */
#include "QXPickerPanel.h"
#include <cmath>
#include "Button.h"
#include "Clock.h"
#include "Font.h"
#include "Layer.h"
#include "OverlayGate.h"
#include "Screen.h"
#include "ScrollView.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
const QColor kBand(0xdd, 0xe8, 0xf4);
} // namespace

QXPickerPanel::QXPickerPanel(QWidget* parent, double pickerTop, Closed closed)
    : QObject(parent), settleTimer_(new pf::Timer(this, [this] { settle(); })), closed_(std::move(closed)) {
    const double w = pf::Screen::width();
    // The panel starts kButtonTop above pickerTop, so that the picker, placed at kButtonTop inside
    // it, has its top at pickerTop.
    panel_ = new pf::View(QRectF(0, pickerTop - kButtonTop, w, kPickerHeight + kButtonTop), parent);
    panel_->setObjectName(QStringLiteral("selectView"));
    pf::OverlayGate::install(panel_);
    picker_ = new pf::View(QRectF(10, kButtonTop, w - 20, kPickerHeight), panel_);
    picker_->setObjectName(QStringLiteral("selectPickerView"));
    pf::Layer* layer = pf::Layer::of(picker_);
    layer->setBackgroundColor(Qt::white);
    layer->setCornerRadius(4);
    layer->setMasksToBounds(true);
    // The wheel lies below the buttons' strip, so no row ever runs under them; the band
    // stays in its middle, under the rows.
    const double wheelHeight = kPickerHeight - kButtonHeight;
    // The band's top is 40 + (140 - 36) / 2 = 92 in the picker, which is 52 inside the wheel. That
    // 52 is the same top padding that rebuildRows gives the first row.
    auto* band = new pf::View(QRectF(0, kButtonHeight + (wheelHeight - kRowHeight) / 2, w - 20, kRowHeight), picker_);
    band->setObjectName(QStringLiteral("picker_band"));
    pf::setBackgroundColor(band, kBand);
    wheel_ = new pf::ScrollView(QRectF(0, kButtonHeight, w - 20, wheelHeight), picker_);
    wheel_->setObjectName(QStringLiteral("picker_wheel"));
    wheel_->setShowsVerticalScrollIndicator(false);
    wheel_->setDelegate(this);
    struct { const char* name; const char* title; int tag; double x; bool ok; } buttons[] = {
        {"btn_picker_cancel", "取消", 0, 10, false}, {"btn_picker_ok", "确定", 1, w - 70, true}};
    for (const auto& b : buttons) {
        auto* button = new pf::Button(QRectF(b.x, kButtonTop, 60, kButtonHeight), panel_);
        button->setObjectName(QString::fromLatin1(b.name));
        pf::setTag(button, b.tag);
        button->setTitle(QString::fromUtf8(b.title));
        button->setTitleColor(Qt::black);
        const bool ok = b.ok;
        // ok is copied out, because b refers into an array that is gone once the constructor
        // returns.
        button->onTouchUpInside(this, [this, ok] { press(ok); });
    }
    panel_->raise();
    panel_->hide();
}

QWidget* QXPickerPanel::view() const { return panel_; }

bool QXPickerPanel::isShown() const { return panel_ && panel_->isVisible(); }

void QXPickerPanel::show(const QList<QXTextMap>& entries, int row) {
    entries_ = entries;
    rebuildRows();
    // An empty list selects -1, and selectRow then puts the wheel at offset 0.
    selectRow(entries_.isEmpty() ? -1 : qBound(0, row, int(entries_.size()) - 1));
    panel_->raise();
    panel_->show();
}

void QXPickerPanel::hide() {
    settleTimer_->stop();
    panel_->hide();
}

void QXPickerPanel::rebuildRows() {
    // rows_ holds QPointers, so a row already destroyed reads as null here and its delete does
    // nothing.
    for (const auto& row : rows_) delete row.data();
    rows_.clear();
    const double width = pf::width(wheel_);
    // Room above and below, so that the first and the last rows can sit in the band.
    const double top = (pf::height(wheel_) - kRowHeight) / 2;
    for (int i = 0; i < entries_.size(); ++i) {
        auto* row = new pf::Button(QRectF(0, top + i * kRowHeight, width, kRowHeight));
        row->setObjectName(QStringLiteral("picker_row_%1").arg(i));
        row->setTitle(entries_.at(i).value(QStringLiteral("value")));
        row->setTitleColor(Qt::black);
        row->setFont(pf::systemFont(17));
        row->onTouchUpInside(this, [this, i] { selectRow(i); });
        pf::addSubview(wheel_, row);
        rows_ << row;
    }
    // With n rows the content is 104 + 36n high, so the furthest offset is 36n + 104 - 140 = (n -
    // 1) * 36, which puts the last row in the band. For example, 5 rows give 284 - 140 = 144 = 4 *
    // 36.
    wheel_->setContentSize(QSizeF(width, 2 * top + entries_.size() * kRowHeight));
}

int QXPickerPanel::rowInBand() const {
    if (rows_.isEmpty()) return -1;
    // Rounds to the nearest row: an offset of 50 gives 1.39, so row 1, and 55 gives 1.53, so row
    // 2. The clamp keeps overscroll within the list.
    const int nearest = int(std::lround(wheel_->contentOffset().y() / kRowHeight));
    return qBound(0, nearest, int(rows_.size()) - 1);
}

void QXPickerPanel::selectRow(int row) {
    // A negative row moves the wheel to the top, but selected_ stays negative.
    wheel_->setContentOffset(QPointF(0, std::max(row, 0) * kRowHeight));
    selected_ = row;
    settleTimer_->stop(); // it rests there already
}

void QXPickerPanel::scrollViewDidScroll(pf::ScrollView*) {
    // What the band shows is what 确定 takes, at every moment of the turn.
    selected_ = rowInBand();
    // Every scroll that no finger holds, such as a deceleration or a mouse-wheel turn, restarts
    // the timer, so settle runs only 0.15 after the last movement.
    if (!wheel_->isDragging()) settleTimer_->start(kSettleDelay);
}

void QXPickerPanel::scrollViewDidEndDragging(pf::ScrollView*, bool willDecelerate) {
    // When the wheel will decelerate, scrollViewDidEndDecelerating starts the timer instead.
    if (!willDecelerate) settleTimer_->start(kSettleDelay);
}

void QXPickerPanel::scrollViewDidEndDecelerating(pf::ScrollView*) { settleTimer_->start(kSettleDelay); }

void QXPickerPanel::settle() {
    // Nothing is snapped while a finger holds the wheel or when there is no row.
    if (wheel_->isDragging() || selected_ < 0) return;
    const QPointF rest(0, selected_ * kRowHeight);
    if (wheel_->contentOffset() != rest) wheel_->setContentOffset(rest, true);
}

void QXPickerPanel::press(bool confirmed) {
    // The panel hides first, which stops the timer before the owner runs, since the owner may show
    // the panel again.
    hide();
    if (closed_) closed_(confirmed, entries_.isEmpty() ? -1 : selected_);
}

int QXPickerPanel::GetDicIndexByCode(const QString& code, const QList<QXTextMap>& entries) {
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).value(QStringLiteral("code")) == code) return i;
    // A miss gives 0, the same result as a match on the first entry.
    return 0;
}

std::optional<QString> QXPickerPanel::GetDicValueByCode(const QString& code, const QList<QXTextMap>& entries) {
    for (const QXTextMap& e : entries)
        if (e.value(QStringLiteral("code")) == code) return e.value(QStringLiteral("value"));
    return std::nullopt;
}

QString QXPickerPanel::unknownTitle(const QString& code) { return QStringLiteral("未知（编码%1）").arg(code); }

QString QXPickerPanel::titleOf(const QString& code, const QList<QXTextMap>& entries) {
    // value_or builds the unknown title even when the code is found.
    return GetDicValueByCode(code, entries).value_or(unknownTitle(code));
}
