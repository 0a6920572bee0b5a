#pragma once
#include <QList>
#include <QPointer>
#include <optional>
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "WalvexCardRecord.h"
#include "WalvexPayStepViewController.h"
#include "showBankView.h"

class WalvexPayCardCell;
namespace pf {
class Button;
class TableView;
} // namespace pf

// The card pay screen: the order, the balance row, the bound debit cards and the bound
// credit cards (each folding under its own header, with a row to add a card of its kind;
// a card is deleted by swiping it) and the commit row. The pay step does the rest.
class WalvexMainPayViewController : public WalvexPayStepViewController,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kDebitSign = "储蓄卡支付";
    static constexpr const char* kCreditSign = "信用卡支付";
    static constexpr const char* kChooseNotice = "请选择一种支付方式";
    static constexpr const char* kLowBalance = "账户余额不足!";
    static constexpr const char* kDeleteQuestion = "您确定要删除银行卡吗？";
    static constexpr int kDebitTag = -100;
    static constexpr int kCreditTag = -200;

    explicit WalvexMainPayViewController(QObject* parent = nullptr);

    int numberOfSectionsInTableView(pf::TableView*) override { return 4; }
    int numberOfRowsInSection(pf::TableView*, int section) override;
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& path) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) override;
    QWidget* viewForHeaderInSection(pf::TableView*, int section) override;
    double heightForHeaderInSection(pf::TableView*, int section) override;
    void didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) override;

    QString paySign() const { return PaySign; }
    const QList<WalvexCardRecord>& debitCards() const { return debitArr; }
    const QList<WalvexCardRecord>& creditCards() const { return creditArr; }
    bool isDebitListOpen() const { return dreBool; }
    bool isCreditListOpen() const { return creBool; }
    showBankView* debitHeader() const { return dreView; }
    showBankView* creditHeader() const { return CreView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;
    void resquestFail(const WalvexHttpError& error) override;
    QString codeUseType(bool quick) const override;
    bool countsDownAfterCode() const override { return false; }
    bool confirmChoice() override;
    Outcome outcomeOf(const QJsonObject& reply, bool quick) const override;
    bool storesPayReply(bool) const override { return true; }

private:
    // One section of bound cards: its list, its open flag, the chosen card's tail and header.
    struct Kind {
        int section;
        QList<WalvexCardRecord>* cards;
        bool* open;
        QString* tail;
        QPointer<showBankView>* header;
        const char* sign;
        const char* bankName;
    };
    Kind kind(int section);

    void userInfoReply(const QJsonObject& reply);
    void cardsReply(const QJsonObject& reply);
    void deleteReply(const QJsonObject& reply);
    void cellBtnClick(pf::Button* button);
    void headerBtnClick(int section, pf::Button* button);
    void headerTapClick(int section);
    void selectedTheBankCell(int section, int row);
    void clearKind(int section);
    void payMoney();
    void commitDelete(WalvexPayCardCell* cell);
    void delDebitCard();
    void reloadSection(int section);
    void reloadBalanceRow();
    const WalvexCardRecord* chosenCard() const;
    static QString tailOf(const WalvexCardRecord& card);

    pf::TableView* mainTable = nullptr;
    QList<WalvexCardRecord> debitArr;
    QList<WalvexCardRecord> creditArr;
    bool dreBool = false;
    bool creBool = false;
    QString dreBankTailStr;
    QString creBankTailStr;
    QPointer<showBankView> dreView;
    QPointer<showBankView> CreView;
    QString PaySign;
    bool acountBtn = false;
    // The chosen card and the card a swipe asked to delete, each kept by its BIND_CRD_ID and
    // looked up when used: a reload, a deletion or an add-row visit never moves either.
    QString chosenCard_;
    int chosenSection_ = -1;
    QString deleteCard_;
    int deleteSectionNum = -2;
};
