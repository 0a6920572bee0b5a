#pragma once
#include <QList>
#include <QPair>
#include <optional>
#include "MineInfoModel.h"
#include "PageSpinner.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

namespace pf {
class TableView;
}

// The chosen customer's file in four sections (numbers, organisation and category,
// capacities and voltage, address and contacts), requested each time the page loads.
class MineInfoVC : public pf::ViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    using Row = QPair<QString, QString>; // title, value
    explicit MineInfoVC(QObject* parent = nullptr);
    ~MineInfoVC() override;

    const std::optional<MineInfoModel>& model() const { return model_; }
    const QList<QList<Row>>& dataSource() const { return dataSource_; }
    pf::TableView* tableView() const { return tableView_; }
    // The sections of a file (no model: every value empty).
    static QList<QList<Row>> sections(const std::optional<MineInfoModel>& model);

    int numberOfSectionsInTableView(pf::TableView*) override { return int(dataSource_.size()); }
    int numberOfRowsInSection(pf::TableView*, int section) override { return int(dataSource_.value(section).size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    QWidget* viewForHeaderInSection(pf::TableView*, int section) override;
    double heightForHeaderInSection(pf::TableView*, int section) override { return section == 0 ? 0 : 8; }
    void didSelectRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    std::optional<MineInfoModel> model_;
    QList<QList<Row>> dataSource_;
    pf::TableView* tableView_ = nullptr;
    PageSpinner spinner_; // never outlives the page
};
