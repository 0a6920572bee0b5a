#pragma once
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "WalvexBaseViewController.h"

namespace pf { class TableView; }

// The older bank list, opened by the card and mixed pay screens' add rows: the banks the
// wallet binds for one card kind ("信用卡" credit cards, anything else debit cards), asked
// for with the session; choosing one opens the add-card screen of that kind, which then
// binds the card.
class WalvexBankController : public WalvexBaseViewController,
                             public pf::TableViewDataSource,
                             public pf::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString bankName MEMBER bankName)
public:
    static constexpr const char* kCreditKind = "信用卡";

    explicit WalvexBankController(QObject* parent = nullptr);

    QString bankName;
    // The reply's bank elements and their names and numbers, index-aligned.
    const QList<QJsonObject>& tableDic() const { return tableDic_; }
    const QStringList& bankNmArr() const { return bankNmArr_; }
    const QStringList& bankNoArr() const { return bankNoArr_; }

    void chooseBank(int row);

    int numberOfRowsInSection(pf::TableView*, int) override { return int(tableDic_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) override { chooseBank(indexPath.row); }

protected:
    void viewDidLoad() override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;
    void resquestFail(const WalvexHttpError& error) override;

private:
    bool isCredit() const { return bankName == QString::fromUtf8(kCreditKind); }

    QList<QJsonObject> tableDic_;
    QStringList bankNmArr_;
    QStringList bankNoArr_;
    QPointer<pf::TableView> table_;
};
