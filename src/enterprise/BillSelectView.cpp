/*
 * Builds the slide-in selector and its full-screen cover, adding both to the key window when one
 * exists. The selector is also the table's data source and delegate over dataSource_. setRestFrame
 * lays out the 40-point heading and the table below it. show, or showCover followed by translate,
 * animates it into view, while hide animates it back to its rest frame, then fades and hides the
 * cover. A row tap updates the ticks, reloads the table and then reports the row through
 * selectViewClickdAtIndex.
 */
#include "BillSelectView.h"
#include "Animation.h"
#include "BillSelectCell.h"
#include "Clock.h"
#include "Color.h"
#include "Font.h"
#include "Label.h"
#include "OverlayGate.h"
#include "Screen.h"
#include "TableView.h"
#include "TapGestureRecognizer.h"
#include "ViewFrame.h"
#include "Window.h"

BillSelectView* BillSelectView::billSelectView(const QString& prefix) { return new BillSelectView(prefix); }

BillSelectView::BillSelectView(const QString& prefix)
    : pf::View(QRectF()), label_(new pf::Label(this)), tableView_(new pf::TableView(QRectF(), pf::TableView::Style::Plain, this)),
      rowName_(prefix + QStringLiteral("SelectRow%1")) {
    const double W = pf::Screen::width(), H = pf::Screen::height();
    setObjectName(prefix + QStringLiteral("SelectView"));
    pf::setBackgroundColor(this, Qt::white);
    label_->setObjectName(QStringLiteral("selectLabel"));
    label_->setFont(pf::boldSystemFont(15));
    label_->setTextAlignment(Qt::AlignHCenter);
    pf::setBackgroundColor(label_, pf::Color::colorWithHexString("#f5f5f5"));
    tableView_->setObjectName(QStringLiteral("selectTable"));
    tableView_->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);

    // The cover is a window subview, not a child of the selector, which is why the destructor
    // deletes it explicitly. It spans the screen, so any tap outside the selector lands on it.
    cover_ = new pf::View(QRectF(0, 0, W, H));
    cover_->setObjectName(QStringLiteral("selectCover"));
    pf::setBackgroundColor(cover_, Qt::black);
    new pf::TapGestureRecognizer(cover_, [this](pf::GestureRecognizer*) { coverClicked(); });
    if (pf::Window* window = pf::Window::keyWindow()) {
        pf::addSubview(window, cover_);
        pf::addSubview(window, this);
    }
    pf::setHidden(cover_, true);
    // The default rest frame sits just past the right edge, 0.6 of the screen wide and full
    // height; show slides it left by that same width.
    setRestFrame(QRectF(W, 0, 0.6 * W, H));
    // Until a caller supplies rows, the table shows one unchecked placeholder row.
    dataSource_ = {BillSelectModel{QString::fromUtf8(kNoData), false}};
    tableView_->reloadData();
}

BillSelectView::~BillSelectView() { delete cover_.data(); }

void BillSelectView::setRestFrame(const QRectF& frame) {
    rest_ = frame;
    pf::setFrame(this, frame);
    pf::setFrame(label_, QRectF(0, 0, frame.width(), 40));
    // The table fills what lies below the 40-point heading; its height is clamped to 0 for frames
    // under 40 high.
    pf::setFrame(tableView_, QRectF(0, 40, frame.width(), qMax(0.0, frame.height() - 40)));
}

void BillSelectView::setDataSource(const QList<BillSelectModel>& rows) {
    dataSource_ = rows;
    tableView_->reloadData();
}

void BillSelectView::showCover() {
    if (!cover_) return;
    pf::setAlpha(cover_, 0.2);
    pf::setHidden(cover_, false);
    cover_->raise();
    raise();
}

void BillSelectView::translate(const QPointF& offset) {
    // open_ is set before the animation, so isOpen reports true from the moment the slide starts.
    open_ = true;
    // It slides in and out as an alert appears and goes: no touch meanwhile.
    pf::OverlayGate::moves(this);
    pf::Animation::animate(kSlide, [this, offset] { pf::setFrame(this, rest_.translated(offset)); }, {}, this);
}

void BillSelectView::show() {
    showCover();
    translate(QPointF(-0.6 * pf::Screen::width(), 0));
}

void BillSelectView::hide() {
    open_ = false;
    pf::OverlayGate::moves(this);
    // The hide callback runs at once, before the slide back, and also when the cover is tapped.
    if (selectHanderWhenHidden) selectHanderWhenHidden();
    // The cover is captured through a QPointer, so the animation blocks leave it alone if it is
    // deleted before they run.
    QPointer<pf::View> cover = cover_;
    pf::Animation::animate(
        kSlide,
        [this, cover] {
            pf::setFrame(this, rest_);
            if (cover) pf::setAlpha(cover, 0);
        },
        [cover] {
            if (cover) pf::setHidden(cover, true);
        },
        this);
}

void BillSelectView::coverClicked() { hide(); }

pf::TableViewCell* BillSelectView::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    // A reused cell is renamed and refilled for its row; value() gives a default unchecked model
    // for a row past the end of the list.
    auto* cell = static_cast<BillSelectCell*>(table->dequeueReusableCellWithIdentifier(BillSelectCell::kReuseIdentifier));
    if (!cell) cell = new BillSelectCell;
    cell->setObjectName(rowName_.arg(indexPath.row));
    cell->setModel(dataSource_.value(indexPath.row));
    return cell;
}

void BillSelectView::didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) { setSelectIndexPath(indexPath.row); }

void BillSelectView::setSelectIndexPath(int row) {
    if (row < 0 || row >= dataSource_.size()) return;
    // Multiple choice with rows [first, "3", "2"]: tapping row 2 toggles it, unchecks row 0 and
    // leaves the selector open. Tapping row 0 takes the else branch, which checks only row 0 and
    // closes the selector.
    if (mutiSelected_ && row > 0) {
        dataSource_[row].isSelected = !dataSource_[row].isSelected;
        dataSource_[0].isSelected = false;
    } else {
        for (BillSelectModel& m : dataSource_) m.isSelected = false;
        dataSource_[row].isSelected = true;
        // The close is delayed so the new tick shows briefly before the selector slides away.
        pf::Timer::singleShot(this, kCloseDelay, [this] { hide(); });
    }
    tableView_->reloadData();
    // The callback runs after the reload, so it sees dataSource_ already updated, and it fires for
    // taps in both modes.
    if (selectViewClickdAtIndex) selectViewClickdAtIndex(row);
}
