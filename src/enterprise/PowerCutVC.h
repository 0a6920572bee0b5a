#pragma once
#include <QList>
#include "PowerCutModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

namespace pf {
class Label;
class TableView;
class View;
} // namespace pf

// The chosen enterprise customer's power cuts, asked for when the page loads. A failed request
// leaves the list as it was and says so: over an empty list, the failure text with a way to
// try again (a tap on it, or a pull down); over earlier rows, as a transient message. "暂无停电
// 信息" shows only when the service answered with no power cuts. A pull down the list asks again.
class PowerCutVC : public pf::ViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "停电信息";
    static constexpr const char* kNoRecords = "暂无停电信息";
    static constexpr const char* kTryAgain = "轻触或下拉重新加载";
    explicit PowerCutVC(QObject* parent = nullptr);

    const QList<PowerCutModel>& dataSource() const { return dataSource_; }
    pf::TableView* tableView() const { return tableView_; }

    int numberOfRowsInSection(pf::TableView*, int) override { return int(dataSource_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath&) override;

    // Asks for the list (again).
    void load();
    pf::Label* statusLabel() const { return statusLabel_; }
    pf::View* statusView() const { return statusView_; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void showStatus(const QString& text);

    QList<PowerCutModel> dataSource_;
    pf::TableView* tableView_ = nullptr;
    pf::View* statusView_ = nullptr;
    pf::Label* statusLabel_ = nullptr;
    bool loading_ = false;
};
