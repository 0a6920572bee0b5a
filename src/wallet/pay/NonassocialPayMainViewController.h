#pragma once
#include <QList>
#include <QPointer>
#include <optional>
#include "QuickBankModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "WalvexPayStepViewController.h"

class BGView;
class BankAlertView;
class CommitComTableViewCell;
class WalvexPayCardCell;
class WalxevSectionView;
namespace pf {
class Button;
class TableView;
} // namespace pf

// The wallet pay screen after the wallet login: the order, the balance row, the quick-pay
// section (its header opens and closes the list of bound quick-pay cards, with a row to
// add one; a card is deleted by swiping it) and the commit row. The customer chooses the
// balance or a card and confirms; the pay step does the rest. "其他支付方式" goes back to
// the pay-method chooser.
class NonassocialPayMainViewController : public WalvexPayStepViewController,
                                         public pf::TableViewDataSource,
                                         public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kLowBalance = "账户余额不足!";
    static constexpr const char* kChooseNotice = "请选择一种支付方式";
    static constexpr const char* kDeleteQuestion = "您确定要删除银行卡吗？";

    explicit NonassocialPayMainViewController(QObject* parent = nullptr);
    ~NonassocialPayMainViewController() override;

    int numberOfSectionsInTableView(pf::TableView*) override { return 3; }
    int numberOfRowsInSection(pf::TableView*, int section) override;
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& path) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) override;
    QWidget* viewForHeaderInSection(pf::TableView*, int section) override;
    double heightForHeaderInSection(pf::TableView*, int section) override;
    void didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) override;

    const QList<QuickBankModel>& cards() const { return dataArr; }
    QString method() const { return selectedMethod; }
    bool isCardListOpen() const { return sectionBool; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;
    void resquestFail(const WalvexHttpError& error) override;
    void paymentSettled() override;

private:
    void userInfoReply(const QJsonObject& reply);
    void bindCardReply(const std::optional<QJsonObject>& reply);
    void sectionTapClick();
    void sectionBtnClick(pf::Button* button);
    void cellBtnClick(pf::Button* button);
    void CommitBtnClick();
    void otherBtnClick();
    void chooseCard(int row);
    void commitDelete(WalvexPayCardCell* cell);
    void delDebitCard(int row);
    void deleteReply(const QJsonObject& reply);
    void setBalanceSelected(bool selected);
    void clearQuickChoice(WalxevSectionView* header);
    void reloadCards();

    pf::TableView* uniteTableView = nullptr;
    QPointer<WalxevSectionView> sectionView;
    bool sectionBool = false;
    int SelectedOfRow = -1;
    int deleteRow_ = -1;        // the card a swipe asked to delete, apart from the chosen one
    QList<QuickBankModel> dataArr;
    bool balanceSelected_ = false;
    QPointer<CommitComTableViewCell> commitRow_;
};
