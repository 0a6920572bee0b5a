#pragma once
#include <QList>
#include <QPointer>
#include <optional>
#include "QuickBankModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "WalvexPayStepViewController.h"
#include "selectedBankSectionView.h"

class BGView;
class BankAlertView;
class WalvexPayCardCell;

namespace pf {
class Button;
class TableView;
} // namespace pf

// The pay screen of a mall or business-travel order whose account is already bound to a
// wallet: the order, the bank card without binding, the balance, the quick-pay section
// (its header fetches the bound cards and opens or closes their list, with a row to add
// one; a card is deleted by swiping it) and the confirm row. The pay step does the rest.
class UniteViewController : public WalvexPayStepViewController,
                            public pf::TableViewDataSource,
                            public pf::TableViewDelegate {
    Q_OBJECT
public:
    // Selection codes.
    static constexpr const char* kNone = "-123";
    static constexpr const char* kBankCard = "-11";
    static constexpr const char* kBalanceCode = "-12";
    static constexpr const char* kQuickCode = "-13";
    static constexpr int kBankCardTag = -1;
    static constexpr int kBalanceTag = -2;
    static constexpr int kHeaderTag = -3;
    static constexpr const char* kChooseNotice = "请选择一种支付方式";
    static constexpr const char* kLowBalance = "账户余额不足";
    static constexpr const char* kDeleteQuestion = "您确定要删除银行卡吗？";

    explicit UniteViewController(QObject* parent = nullptr);
    ~UniteViewController() override;

    int numberOfSectionsInTableView(pf::TableView*) override { return 4; }
    int numberOfRowsInSection(pf::TableView*, int section) override;
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& path) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) override;
    QWidget* viewForHeaderInSection(pf::TableView*, int section) override;
    double heightForHeaderInSection(pf::TableView*, int section) override;
    void didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) override;

    QString selection() const { return selectedStr; }
    const QList<QuickBankModel>& cards() const { return dataArr; }
    bool isCardListOpen() const { return sectionStatus; }
    selectedBankSectionView* header() const { return selectedView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;
    void resquestFail(const WalvexHttpError& error) override;
    QString balanceCodeMobile() const override { return QString(); }
    bool confirmChoice() override;
    Outcome outcomeOf(const QJsonObject& reply, bool quick) const override;

private:
    void backBtnClick();
    void statusBtnClick(pf::Button* button);
    void sectionBtnClick(pf::Button* button);
    void tapClick();
    void CommitBtnClick();
    void bindCardReply(const std::optional<QJsonObject>& reply);
    void userInfoReply(const QJsonObject& reply);
    void chooseCard(int row);
    void setSelection(const QString& code);
    void resetHeader();
    void markRowButton(int row, bool selected);
    void pushBankList(const QString& title, bool withOrder);
    void commitDelete(WalvexPayCardCell* cell);
    void deleteReply(const QJsonObject& reply);
    void reloadCards();
    int rowOfCard(const QString& bindId) const;

    pf::TableView* uniteTableView = nullptr;
    QList<QuickBankModel> dataArr;
    bool sectionStatus = false;
    QPointer<selectedBankSectionView> selectedView;
    QString selectedStr = QString::fromLatin1(kNone);
    // The chosen card and the card a swipe asked to delete, each kept by its BIND_CRD_ID
    // and looked up when used, so a reload or deletion never shifts either onto another card.
    QString chosenCard_;
    QString deleteCard_;
};
