/*
 * Shows the enterprise fault list as a plain table of kRows fault cells, each 130 points tall, on
 * a grey page.
 */
#include "FaultListVC.h"
#include "Color.h"
#include "FaultCell.h"
#include "Screen.h"
#include "TableView.h"
#include "View.h"
#include "ViewFrame.h"

FaultListVC::FaultListVC(QObject* parent) : pf::ViewController(parent) { setTitle(QString::fromUtf8(kTitle)); }

void FaultListVC::loadView() {
    auto* root = new pf::View(pf::Screen::bounds());
    pf::setBackgroundColor(root, pf::Color::colorWithHexString("f5f5f5"));
    const QRectF b = pf::bounds(root);
    // Leaves a 12-point grey band above the table, which fills the rest of the root.
    tableView_ = new pf::TableView(QRectF(0, 12, b.width(), b.height() - 12), pf::TableView::Style::Plain, root);
    tableView_->setObjectName("tableView");
    tableView_->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    pf::setBackgroundColor(tableView_, pf::Color::colorWithHexString("f5f5f5"));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    setView(root);
    // Loads the rows once the table, its source and the root are all in place.
    tableView_->reloadData();
}

pf::TableViewCell* FaultListVC::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    auto* cell = static_cast<FaultCell*>(table->dequeueReusableCellWithIdentifier(FaultCell::kReuseIdentifier));
    if (!cell) cell = new FaultCell;
    // Cells keep their sample content; only their name, faultRow0 or faultRow1, is set.
    cell->setObjectName(QStringLiteral("faultRow%1").arg(indexPath.row));
    return cell;
}
