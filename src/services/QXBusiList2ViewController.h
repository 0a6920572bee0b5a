#pragma once
#include <QPointer>
#include "QXBaseTabItemViewController.h"
#include "QXBusiXmlBody.h"
#include "Label.h"
#include "TableView.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

class QXBusiAcceptDAO;
namespace pf {
class Label;
} // namespace pf

// The customer's service applications, fetched on every appearance, with "申请" for a
// new one. Kept by the navigation hub ("id_QXBusiList2ViewController").
// A logout or another account empties it.
class QXBusiList2ViewController : public QXBaseTabItemViewController,
                                  public pf::TableViewDataSource,
                                  public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXBusiList2ViewController";
    static constexpr double kRowHeight = 96;

    explicit QXBusiList2ViewController(QObject* parent = nullptr);
    ~QXBusiList2ViewController() override;

    QString lastpageid() const { return lastpageid_; }
    void setLastpageid(const QString& id) { lastpageid_ = id; }
    const QList<QXTextMap>& dataList() const { return dataList_; }
    pf::TableView* tableview() const { return tableview_; }

    // "yyyyMMddHHmmss" as "yyyy-MM-dd HH:mm:ss"; a shorter text as it came.
    static QString timeText(const QString& createtime);
    static QString detailText(const QXTextMap& record);

    void rightButtonClick(pf::Button* sender) override;
    void leftButtonClick(pf::Button* sender) override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;

    int numberOfRowsInSection(pf::TableView*, int) override { return int(dataList_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath&) override { return kRowHeight; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void requestList();
    // The list did not come: the page says so over the rows, and a tap asks again.
    void listFailed();
    QXBusiAcceptDAO* dao_ = nullptr;
    QList<QXTextMap> dataList_;
    QPointer<pf::TableView> tableview_;
    QPointer<pf::Label> hint_;
    QString lastpageid_;
};
