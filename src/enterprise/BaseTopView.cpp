/*
 * Builds the customer bar from an icon, a bold title line, a grey address line and a bar-wide
 * button with its image at the right edge. The constructor also creates a customer picker that
 * rests just below the screen. Pressing the bar refills the picker's rows from the session's
 * customer list and slides it up by its own height. A chosen row is stored in the session as the
 * selected customer before the bar's row handler runs. setModel picks a title font for the bar's
 * width and then trims the name if it is still too long.
 */
#include "BaseTopView.h"
#include <QFontMetricsF>
#include "BillSelectView.h"
#include "Button.h"
#include "Color.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "QXUserDefault.h"
#include "Screen.h"
#include "ViewFrame.h"

BaseTopView* BaseTopView::topView() { return new BaseTopView; }

BaseTopView::BaseTopView()
    : pf::View(QRectF(0, 0, pf::Screen::width(), kHeight)), titleLabel_(new pf::Label(this)),
      locationLabel_(new pf::Label(this)), topBtn_(new pf::Button(this)) {
    const double W = pf::Screen::width();
    setObjectName(QStringLiteral("baseTopView"));
    pf::setBackgroundColor(this, Qt::white);
    auto* icon = new pf::ImageView(QRectF(12, 17, 30, 30), this);
    icon->setImage(pf::Image::named(QStringLiteral("qiye_icon")));
    pf::setFrame(titleLabel_, QRectF(50, 10, W - 90, 22));
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setFont(pf::boldSystemFont(kTitleSize));
    titleLabel_->setTextColor(pf::Color::colorWithHexString("#333333"));
    pf::setFrame(locationLabel_, QRectF(50, 34, W - 90, 20));
    locationLabel_->setObjectName(QStringLiteral("locationLabel"));
    locationLabel_->setFont(pf::systemFont(12));
    locationLabel_->setTextColor(pf::Color::colorWithHexString("#999999"));
    // The button spans the whole bar, so a tap anywhere on it opens the picker.
    pf::setFrame(topBtn_, QRectF(0, 0, W, kHeight));
    topBtn_->setObjectName(QStringLiteral("topBtn"));
    topBtn_->setImage(pf::Image::named(QStringLiteral("xiala_icon")));
    topBtn_->setContentHorizontalAlignment(Qt::AlignRight);
    topBtn_->setContentEdgeInsets(QMarginsF(0, 0, 14, 0));
    topBtn_->onTouchUpInside(this, [this] { topBtnClicked(); });

    // The picker attaches itself to the key window rather than to this bar, so the destructor
    // deletes it explicitly. The QPointer turns null if the picker is deleted elsewhere first.
    selectView_ = BillSelectView::billSelectView(QStringLiteral("cons"));
    selectView_->label()->setText(QString::fromUtf8(kPickerTitle));
    // Resting at y equal to the screen height puts it just off the bottom edge; topBtnClicked then
    // slides it up by kPickerHeight into view.
    selectView_->setRestFrame(QRectF(0, pf::Screen::height(), W, kPickerHeight));
    selectView_->selectViewClickdAtIndex = [this](int row) {
        // The stored value is the row number, which matches the list index because the rows are
        // rebuilt from that same list each time the picker opens.
        QXUserDefault::sharedQXUserDefault().setSelectedCons(row);
        if (rowHandler_) rowHandler_(row);
    };
    rebuildRows();
}

// If the picker is already gone, data() is null and the delete does nothing.
BaseTopView::~BaseTopView() { delete selectView_.data(); }

void BaseTopView::rebuildRows() {
    const QXUserDefault& session = QXUserDefault::sharedQXUserDefault();
    const QList<ConsModel> list = session.consModels().value_or(QList<ConsModel>());
    const qint64 chosen = session.selectedCons();
    QList<BillSelectModel> rows;
    // A row is checked only when its index equals the stored selection: with selectedCons 1 and
    // three customers, only the second row is ticked. An absent or empty list leaves the picker
    // with no rows at all.
    for (int i = 0; i < list.size(); ++i) rows.append(BillSelectModel{list[i].cons_no, i == chosen});
    selectView_->setDataSource(rows);
}

void BaseTopView::topBtnClicked() {
    // The QPointer is null once the picker has been deleted, and the button then does nothing.
    if (!selectView_) return;
    rebuildRows();
    selectView_->showCover();
    selectView_->translate(QPointF(0, -kPickerHeight));
}

// "name(number)"; when the line is wider than the bar leaves it, the name gives way (cut with
// an ellipsis) so that the customer number always shows whole.
QString BaseTopView::customerLine(const ConsModel& model, const QFont& font, double width) {
    const QString number = QStringLiteral("(%1)").arg(model.cons_no);
    const QFontMetricsF metrics(font);
    const QString whole = model.cons_name + number;
    // With width 200, a number "(123)" 40 wide and a name 190 wide, the name is elided into 160
    // and the number is appended whole. If the number alone is wider than the bar, the name's room
    // is clamped to 0.
    if (metrics.horizontalAdvance(whole) <= width) return whole;
    return metrics.elidedText(model.cons_name, Qt::ElideRight, std::max(0.0, width - metrics.horizontalAdvance(number))) +
           number;
}

void BaseTopView::setModel(const ConsModel& model) {
    model_ = model;
    // A long line first takes a smaller type, down to kSmallestTitleSize; then the name gives way.
    const double width = pf::width(titleLabel_);
    // The text is measured against the label's current width, so the label needs its frame first;
    // customerLine then measures with the same chosen font.
    const QFont font = pf::fittingSystemFont(QStringLiteral("%1(%2)").arg(model.cons_name, model.cons_no), width,
                                             kTitleSize, kSmallestTitleSize, true);
    titleLabel_->setFont(font);
    titleLabel_->setText(customerLine(model, font, width));
    locationLabel_->setText(model.elec_addr);
}
