#pragma once
#include <QPointer>
#include "QXRequestDelegate.h"
#include "QXUserConsRela.h"
#include "TableView.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

class QXNetRequest;
class QXQxUserDAO;
namespace pf {
class Button;
} // namespace pf

// The customer chooser of the online-purchase application: the bound customer numbers
// with their supply organisation and online-purchase state; "申请" asks the service
// whether the number may apply and then presents the application form for it.
//
// Made anew by the navigation hub for every visit ("id_QXNetApplyEleViewController").
class QXNetApplyEleViewController : public pf::ViewController,
                                    public QXRequestDelegate,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXNetApplyEleViewController";
    enum RequestTypeId { List = 1, NetBuyCheck = 19 };

    explicit QXNetApplyEleViewController(QObject* parent = nullptr);
    ~QXNetApplyEleViewController() override;

    const QList<QXUserConsRela>& listData() const { return listData_; }
    int requestTypeid() const { return requestTypeid_; }
    pf::TableView* tb_constableview() const { return table_; }

    void backToPre();
    void ApplyNetBuyEle(pf::Button* sender);
    void beforeNetApplyCharge(pf::Button* sender);
    void jumptoApplyNetBuyView();
    static void FailAlertView(const QString& message);

    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    void ViewDidFinishLoad();

    int numberOfRowsInSection(pf::TableView*, int) override { return int(listData_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void loadRecords();

    QList<QXUserConsRela> listData_;
    QXQxUserDAO* dao_ = nullptr;
    QXNetRequest* request_ = nullptr;
    int requestTypeid_ = List;
    qint64 currentChoseTableViewCellid_ = 0;
    QPointer<QWidget> view_backview_;
    QPointer<pf::TableView> table_;
};
