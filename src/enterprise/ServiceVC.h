#pragma once
#include <QList>
#include <QPair>
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

namespace pf {
class Label;
class TableView;
} // namespace pf

// The enterprise service page: four service items (a tap only clears the selection), the
// customer manager's number with a call button opening the manager's card, the service-outlet
// map (presented as the enterprise edition's) and the chosen customer's power cuts.
class ServiceVC : public pf::ViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    explicit ServiceVC(QObject* parent = nullptr);

    const QList<QPair<QString, QString>>& dataSource() const { return dataSource_; }
    pf::TableView* tableView() const { return tableView_; }
    pf::Label* telLabel() const { return telLabel_; }

    void call();
    void netPointBtnClicked();
    void powerCutBtnClicked();

    int numberOfRowsInSection(pf::TableView*, int) override { return int(dataSource_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath&) override { return 50; }
    void didSelectRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    QList<QPair<QString, QString>> dataSource_;
    pf::TableView* tableView_ = nullptr;
    pf::Label* telLabel_ = nullptr;
};
