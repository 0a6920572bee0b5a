#pragma once
#include <QPointer>
#include "BaseTopView.h"
#include "ViewController.h"

namespace pf {
class TableView;
}

// The base of the enterprise pages: the customer bar pinned to the top of the page,
// showing the session's chosen customer when the session has a list. A customer chosen in
// the bar of any page shows in that bar at once and in every other page's bar when that page
// appears again; each time, the page is told (customerChanged) so that what it shows is the
// named customer's.
class BaseViewController : public pf::ViewController {
    Q_OBJECT
public:
    explicit BaseViewController(QObject* parent = nullptr);
    BaseTopView* topView() const { return topView_; }
    // Shows the session's chosen customer in the bar, if the stored list has that entry.
    void showChosenCustomer();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The chosen customer is no longer the one the page's content was asked for.
    virtual void customerChanged() {}
    // The pages' tables in a light grey border with rounded corners.
    static void setupTableView(pf::TableView* table);

private:
    void followChosenCustomer();

    QPointer<BaseTopView> topView_;
    QString shownConsNo_; // the customer the bar and the page's content are of
};
