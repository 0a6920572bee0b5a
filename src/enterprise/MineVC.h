#pragma once
#include <QList>
#include <QPair>
#include <functional>
#include "BaseViewController.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

namespace pf {
class TableView;
}

// The enterprise "mine" page: customer file, password change, About page and feedback,
// then two buttons: back to the personal edition (the shell is dismissed) and logout (the
// personal session ends and the login page becomes the window's root).
class MineVC : public BaseViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    enum Footer { SwitchBack = 0, LogOut = 1 };
    static constexpr const char* kSwitchTitle = "切换到慧用电个人版";
    static constexpr const char* kLogoutTitle = "退出登录";

    // The About page the third row pushes (a new one each time); without a maker the row
    // does nothing.
    using PageMaker = std::function<pf::ViewController*()>;
    static void setAboutPageMaker(PageMaker maker);

    explicit MineVC(QObject* parent = nullptr);

    const QList<QPair<QString, QString>>& dataSource() const { return dataSource_; }
    pf::TableView* tableView() const { return tableView_; }
    void footerBtnClicked(int tag);

    int numberOfRowsInSection(pf::TableView*, int) override { return int(dataSource_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath&) override { return 46; }
    void didSelectRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    pf::ViewController* pageForRow(int row) const;

    QList<QPair<QString, QString>> dataSource_;
    pf::TableView* tableView_ = nullptr;
};
