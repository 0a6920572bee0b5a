#include "PowerCutVC.h"
#include "Color.h"
#include "PowerCutCell.h"
#include "Screen.h"
#include "ServiceVM.h"
#include "TableView.h"
#include "View.h"
#include "ViewFrame.h"

PowerCutVC::PowerCutVC(QObject* parent) : pf::ViewController(parent) { setTitle(QString::fromUtf8(kTitle)); }

void PowerCutVC::loadView() {
    auto* root = new pf::View(pf::Screen::bounds());
    pf::setBackgroundColor(root, pf::Color::colorWithHexString("#f5f5f5"));
    const QRectF b = pf::bounds(root);
    tableView_ = new pf::TableView(QRectF(0, 12, b.width(), b.height() - 12), pf::TableView::Style::Plain, root);
    tableView_->setObjectName(QStringLiteral("powerCutTable"));
    tableView_->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    pf::setBackgroundColor(tableView_, pf::Color::colorWithHexString("#f5f5f5"));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    setView(root);
}

void PowerCutVC::viewDidLoad() {
    ServiceVM::getPowerCutInfo(
        [this](const QList<PowerCutModel>& list) {
            dataSource_ = list;
            tableView_->reloadData();
        },
        [](const QString&) {}, this);
}

pf::TableViewCell* PowerCutVC::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    auto* cell = static_cast<PowerCutCell*>(table->dequeueReusableCellWithIdentifier(PowerCutCell::kReuseIdentifier));
    if (!cell) cell = new PowerCutCell;
    cell->setObjectName(QStringLiteral("powerCutRow%1").arg(indexPath.row));
    cell->setModel(dataSource_.value(indexPath.row));
    return cell;
}

double PowerCutVC::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath&) { return pf::TableView::kAutomaticDimension; }
