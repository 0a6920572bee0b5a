#pragma once
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "WalvexBaseViewController.h"

namespace pf {
class Button;
class TableView;
} // namespace pf

// The pay-method chooser, the module's first screen for this application's orders: the
// order's amount and number, and two ways to pay, by bank card without binding it or with
// the wallet (balance or a bound quick-pay card). "确认支付" opens the bank list, or the
// wallet pay screen when the customer signed in to the wallet during this run of the
// module, else the wallet login. The back button closes the module and tells the host
// nothing.
class nonassociationMainViewController : public WalvexBaseViewController,
                                         public pf::TableViewDataSource,
                                         public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kBankCard = "银行卡";
    static constexpr const char* kWallet = "澜钱包";
    static constexpr const char* kChooseNotice = "请选择一种支付方式！";
    static constexpr int kBankMarkTag = -1;
    static constexpr int kWalletMarkTag = -2;

    explicit nonassociationMainViewController(QObject* parent = nullptr);

    QString payMoneyNum;
    QString oderNum;
    QString selectedStatus;

    int numberOfRowsInSection(pf::TableView*, int) override { return 5; }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& path) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) override;
    void didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void createUI();
    void statusBtnClick(pf::Button* mark);
    // Toggles the way of `row` (2 bank card, 3 wallet); the other way is cleared.
    void choose(int row);
    void showMarks();
    void tureBtnClick();
    void backBtnClick();
    void push(const char* className);

    pf::TableView* tableView_ = nullptr;
};
