#pragma once
#include <QList>
#include "PowerCutModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

namespace pf {
class TableView;
}

// The chosen enterprise customer's power cuts, asked for once when the page loads; a failed
// request leaves the list as it was, without a message.
class PowerCutVC : public pf::ViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "停电信息";
    explicit PowerCutVC(QObject* parent = nullptr);

    const QList<PowerCutModel>& dataSource() const { return dataSource_; }
    pf::TableView* tableView() const { return tableView_; }

    int numberOfRowsInSection(pf::TableView*, int) override { return int(dataSource_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath&) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    QList<PowerCutModel> dataSource_;
    pf::TableView* tableView_ = nullptr;
};
