#pragma once
#include <QList>
#include <QPointer>
#include "QXUserGuide.h"
#include "TableView.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "View.h"
#include "ViewController.h"

class QXContetnManageDAO;

// A list of published articles read once from the local content tables; a row opens
// the article page. The service guide and the energy-saving knowledge are its two kinds.
class QXArticleListViewController : public pf::ViewController,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate {
    Q_OBJECT
public:
    const QList<QXUserGuide>& listData() const { return listData_; }
    pf::TableView* tabView() const { return tabView_; }
    void backToMain();

    int numberOfRowsInSection(pf::TableView*, int) override { return int(listData_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;

protected:
    QXArticleListViewController(const QString& title, QObject* parent);
    virtual QList<QXUserGuide> load(QXContetnManageDAO& dao) const = 0;
    // The guide deselects once the article is shown, the knowledge list at once.
    virtual bool deselectsAfterPresenting() const = 0;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString title_;
    QList<QXUserGuide> listData_;
    QPointer<pf::TableView> tabView_;
    QPointer<pf::View> backpanel_;
};
