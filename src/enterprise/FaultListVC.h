#pragma once
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

namespace pf {
class TableView;
}

// The enterprise fault list: two rows of the page's own content (the edition keeps no
// fault reports of its own).
class FaultListVC : public pf::ViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "报修记录";
    static constexpr int kRows = 2;
    explicit FaultListVC(QObject* parent = nullptr);

    pf::TableView* tableView() const { return tableView_; }
    int numberOfRowsInSection(pf::TableView*, int) override { return kRows; }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath&) override { return 130; }

protected:
    void loadView() override;

private:
    pf::TableView* tableView_ = nullptr;
};
