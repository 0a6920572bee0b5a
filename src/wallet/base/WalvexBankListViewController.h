#pragma once
#include <QList>
#include <QPointer>
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "WalvexBaseViewController.h"
#include "showBankModel.h"

#include "ImageView.h"
#include "TableView.h"
#include "WalvexSegmentedControl.h"

// The banks the wallet service takes, for debit or for credit cards (two segments), each
// with its logo; choosing one opens the add-card screen of that kind. The title names the
// mode handed on to it: "添加银行卡" binds a card, "银行卡支付" pays the order by card.
class WalvexBankListViewController : public WalvexBaseViewController,
                                     public pf::TableViewDataSource,
                                     public pf::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString titleOfBank MEMBER titleOfBank)
    Q_PROPERTY(QString payMoneyNum MEMBER payMoneyNum)
    Q_PROPERTY(QString oderNum MEMBER oderNum)
    Q_PROPERTY(QString merOrdNo MEMBER merOrdNo)
public:
    static constexpr const char* kBindTitle = "添加银行卡";
    static constexpr const char* kPayTitle = "银行卡支付";

    explicit WalvexBankListViewController(QObject* parent = nullptr);

    QString titleOfBank;
    QString payMoneyNum;
    QString oderNum;
    QString merOrdNo;

    const QList<showBankModel>& dataArr() const { return dataArr_; }
    bool selectedBank() const { return selectedBank_; }
    // Segment 0 debit cards, 1 credit cards; each asks for its list again.
    void switchSegment(int index);
    // The bank of that row chosen.
    void chooseBank(int row);

    int numberOfRowsInSection(pf::TableView*, int) override { return int(dataArr_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) override { chooseBank(indexPath.row); }

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;
    void resquestFail(const WalvexHttpError& error) override;

private:
    void sendRequest();
    void showEmptyPicture();
    void removeEmptyPicture();

    QList<showBankModel> dataArr_;
    bool selectedBank_ = false;
    QPointer<WalvexSegmentedControl> choseBank_;
    QPointer<pf::TableView> mainTable_;
    QPointer<pf::ImageView> BGImage_;
};
