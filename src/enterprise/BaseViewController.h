#pragma once
#include <QPointer>
#include "BaseTopView.h"
#include "ViewController.h"

namespace pf {
class TableView;
}

// The base of the enterprise pages: the customer bar pinned to the top of the page,
// showing the session's chosen customer when the session has a list.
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
    // A failed request's message takes the place of the spinner.
    static void showFailure(const QString& message);
    // The pages' tables in a light grey border with rounded corners.
    static void setupTableView(pf::TableView* table);

private:
    QPointer<BaseTopView> topView_;
};
