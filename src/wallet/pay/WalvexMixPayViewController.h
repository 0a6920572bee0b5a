#pragma once
#include <QList>
#include <QPointer>
#include <optional>
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "WalvexCardRecord.h"
#include "WalvexPayStepViewController.h"

class WalvexQuickKindPayViewCell;
namespace pf {
class Button;
class Label;
class TableView;
class View;
} // namespace pf

// The mixed pay screen: the order, the balance, and the bound debit and credit cards, each
// kind in a row that opens to list its cards (a card line slides aside to uncover its delete
// button; the last line adds a card). The customer chooses the balance or one card and
// confirms; the pay step does the rest. Its contact-add button opens the card pay screen.
class WalvexMixPayViewController : public WalvexPayStepViewController,
                                   public pf::TableViewDataSource,
                                   public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kAccountState = "账户状态异常";
    static constexpr const char* kLowBalance = "账户余额不足，请先充值！";
    static constexpr const char* kChooseNotice = "请选择一种支付方式";
    static constexpr int kDebitRow = 3;
    static constexpr int kCreditRow = 4;
    static constexpr int kSureRow = 5;

    explicit WalvexMixPayViewController(QObject* parent = nullptr);

    int numberOfSectionsInTableView(pf::TableView*) override { return 1; }
    int numberOfRowsInSection(pf::TableView*, int) override { return rowNum; }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& path) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) override;
    void didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) override;

    bool isBalanceChosen() const { return isClick; }
    bool isDebitChosen() const { return debitClick; }
    bool isCreditChosen() const { return creditClick; }
    bool isListOpen(int row) const { return row == kDebitRow ? isDebitOpen : isCreditOpen; }
    QString chosenCardIdentifier() const { return chosen_.BIND_CRD_ID; }
    const QList<WalvexCardRecord>& cards(int row) const { return row == kDebitRow ? debitArr : creditArr; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;
    void resquestFail(const WalvexHttpError& error) override;
    QString balanceCodeMobile() const override { return QString(); }
    QString codeUseType(bool quick) const override;
    bool confirmChoice() override;
    Outcome outcomeOf(const QJsonObject& reply, bool quick) const override;
    bool storesPayReply(bool) const override { return true; }
    bool closesAlertOnRefusal() const override { return true; }

private:
    void superBtnClick();
    void onAccountClick();
    void onKindClick(int row);
    void chooseBank(int row, int position);
    void goToAddCard(int row);
    void deleButton(int row, const QString& cardId);
    void deleteBtnClick(bool confirmed);
    void removeDeleteAlert();
    void toggleList(int row);
    void clearKind(int row);
    void syncMethod();
    void fillCardLines(WalvexQuickKindPayViewCell* cell, int row);
    void showKind(int row);
    QString cardAmount() const;
    void setAmountLabel(const QString& text);
    void cardsReply(const QJsonObject& reply);

    pf::TableView* mixPaytableView = nullptr;
    QString money;  // yuan
    bool isClick = false;
    bool debitClick = false;
    bool creditClick = false;
    bool isDebitOpen = false;
    bool isCreditOpen = false;
    int cellNum = 100;
    double heightOfCell = 50;
    int rowNum = 6;
    QList<WalvexCardRecord> debitArr;
    QList<WalvexCardRecord> creditArr;
    // The chosen card record (empty when none), looked up in the lists by its binding when used.
    WalvexCardRecord chosen_;
    QString crdNum;
    QString debitTail_;
    QString creditTail_;
    QString amountText_;
    // The card whose delete button was tapped, by its binding, and its row.
    QString deleteCard_;
    int deleteRow_ = -1;
    QPointer<pf::View> DeleteBgView;
};
