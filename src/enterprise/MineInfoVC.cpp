/*
 * Shows the chosen customer's file as a sectioned table. viewDidLoad requests it through MineVM,
 * keeps the first record, turns it into title and value rows with sections() and reloads the
 * table, which reads only dataSource_. The spinner shows for the request and is hidden on either
 * outcome.
 */
#include "MineInfoVC.h"
#include "Color.h"
#include "Label.h"
#include "MineInfoCell.h"
#include "MineVM.h"
#include "Screen.h"
#include "TableView.h"
#include "Toast.h"
#include "View.h"
#include "ViewFrame.h"

MineInfoVC::MineInfoVC(QObject* parent) : pf::ViewController(parent) { setTitle(QStringLiteral("基础档案")); }

MineInfoVC::~MineInfoVC() = default;

void MineInfoVC::loadView() {
    auto* root = new pf::View(pf::Screen::bounds());
    pf::setBackgroundColor(root, pf::Color::colorWithHexString("#f5f5f5"));
    tableView_ = new pf::TableView(pf::bounds(root), pf::TableView::Style::Plain, root);
    tableView_->setObjectName(QStringLiteral("mineInfoTable"));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    setView(root);
}

QList<QList<MineInfoVC::Row>> MineInfoVC::sections(const std::optional<MineInfoModel>& m) {
    // With no model every field is a null string; v turns null into an empty string, so every row
    // gets text.
    const MineInfoModel f = m.value_or(MineInfoModel());
    auto v = [](const QString& text) { return text.isNull() ? QString("") : text; };
    // Capacities get the unit appended: "315" becomes "315 kw/KVA", and an empty value becomes "
    // kw/KVA".
    auto cap = [&v](const QString& text) { return QStringLiteral("%1 kw/KVA").arg(v(text)); };
    return {{{"用户编号", v(f.cons_no)}, {"用户名称", v(f.cons_name)}},
            {{"供电单位", v(f.org_name)}, {"用电类别", v(f.elec_type)}},
            {{"合同容量", cap(f.contract_cap)}, {"运行容量", cap(f.run_cap)}, {"电压等级", v(f.volt_code)}},
            {{"用户地址", v(f.elec_addr)}, {"财务联系人", v(f.link_person)}, {"联系电话", v(f.tel)}}};
}

void MineInfoVC::viewDidLoad() {
    spinner_.show();
    MineVM::getMineInfo(
        [this](const QList<MineInfoModel>& list) {
            // Only the first record counts. An empty list gives no model, and sections() still
            // gives all four sections, with empty values.
            model_ = list.isEmpty() ? std::nullopt : std::optional<MineInfoModel>(list.first());
            dataSource_ = sections(model_);
            tableView_->reloadData();
            spinner_.hide();
        },
        [this](const QString& message) {
            // On failure dataSource_ is left as it was, so a first load that fails leaves the
            // table with no sections.
            spinner_.hide();
            pf::Toast::show(message);
        },
        this);
}

pf::TableViewCell* MineInfoVC::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    auto* cell = static_cast<MineInfoCell*>(table->dequeueReusableCellWithIdentifier(MineInfoCell::kReuseIdentifier));
    if (!cell) cell = new MineInfoCell;
    const Row row = dataSource_.value(indexPath.section).value(indexPath.row);
    cell->titleLabel()->setText(row.first);
    cell->infoLabel()->setText(row.second);
    return cell;
}

QWidget* MineInfoVC::viewForHeaderInSection(pf::TableView*, int) {
    // A fresh header view is made on each call, in the page colour, so the 8-point gaps between
    // sections look like page background.
    auto* header = new pf::View;
    pf::setBackgroundColor(header, pf::Color::colorWithHexString("#f5f5f5"));
    return header;
}

void MineInfoVC::didSelectRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath);
}
