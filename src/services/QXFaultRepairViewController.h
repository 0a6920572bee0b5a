#pragma once
#include <QList>
#include <QPointer>
#include "QXBaseTabItemViewController.h"
#include "QXFaultRepairInform.h"
#include "Button.h"
#include "Label.h"
#include "View.h"
#include "TableView.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

class QXFaultRepairDAO;

// The user's fault reports ("故障报修"), fetched anew on every appearance; a row opens
// the report's details, "报修" the new-report form. Kept by the navigation hub.
//
// "No reports" shows only when the service said so; a load that failed (no or an empty
// answer, an unreadable or refused one) says so: over rows already listed in an alert,
// otherwise in place of the list, where a tap loads again. A logout or another account
// empties the list.
class QXFaultRepairViewController : public QXBaseTabItemViewController,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXFaultRepairViewController";

    explicit QXFaultRepairViewController(QObject* parent = nullptr);
    ~QXFaultRepairViewController() override;

    const QList<QXFaultRepairInform>& listData() const { return listData_; }
    pf::TableView* tb_faultlist() const { return tb_faultlist_; }
    pf::View* view_messageview() const { return view_messageview_; }

    void leftButtonClick(pf::Button* sender) override;
    void rightButtonClick(pf::Button* sender) override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    // Asks the service for the reports (every appearance, and the tap after a failure).
    void requestList();

    int numberOfRowsInSection(pf::TableView*, int) override { return int(listData_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    enum class Shown { Nothing, Rows, NoReports, LoadFailed };
    void showState(Shown what);

    QXFaultRepairDAO* dao_ = nullptr;
    QList<QXFaultRepairInform> listData_;
    QPointer<pf::TableView> tb_faultlist_;
    QPointer<pf::View> view_messageview_;
    QPointer<pf::Label> lb_message_;
};
