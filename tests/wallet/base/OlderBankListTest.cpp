/*
 * Drives the bank-list screen on a navigation stack against the wallet service double. showList
 * pushes a list of one kind and lets its bank-list request finish, and rowTexts reads the bank
 * names back from the table. The first test checks, for each kind, the request fields, the rows
 * and the add-card form that a chosen bank opens. The second checks that refused or dropped
 * requests raise an alert and leave the list empty.
 */
#include "Label.h"
#include "QXPageHub.h"
#include "TableView.h"
#include "WalletScreenTest.h"
#include "WalvexBankCell.h"
#include "WalvexBankController.h"
#include "WalvexLoginPages.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"

namespace {

// The older bank list the card and mixed pay screens' add rows open.
class OlderBankListTest : public WalletScreenTest {
protected:
    // bankName is set before the push so that the request the screen makes when shown already
    // carries the kind; settle lets that request answer.
    WalvexBankController* showList(const QString& kind) {
        showStack();
        auto* list = new WalvexBankController;
        list->bankName = kind;
        push(list);
        settle();
        return list;
    }
    QStringList rowTexts() {
        QStringList names;
        auto* table = ui::find<pf::TableView>("bankTable");
        for (int row = 0; table && row < table->numberOfRowsInSection(0); ++row)
            if (auto* cell = qobject_cast<WalvexBankCell*>(table->cellForRowAtIndexPath({0, row})))
                names << cell->bankName->text();
        return names;
    }
};

TEST_F(OlderBankListTest, ListsTheBanksOfItsKindWithTheSessionAndOpensTheFormOfThatKind) {
    QXPageHub hub;
    WalvexLoginPages::registerPages(hub);
    // The screen must also be makeable from its class name once the login pages are registered in
    // the hub.
    pf::ViewController* made = WalvexScreens::make("WalvexBankController");
    EXPECT_TRUE(qobject_cast<WalvexBankController*>(made));
    delete made;

    signInDemo();
    addStandIns({"WalvexAddDebitCardController", "WalvexAddCreditCardController"});
    struct Case { const char* kind; const char* cardType; QStringList banks; const char* form; const char* bankNo; } cases[] = {
        {"信用卡", "130002", {"招商银行", "中国建设银行"}, "WalvexAddCreditCardController", "308"},
        {"储蓄卡", "130001", {"中国工商银行", "中国农业银行", "中国银行", "中国建设银行"}, "WalvexAddDebitCardController", "102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* list = showList(QString::fromUtf8(c.kind));
        EXPECT_EQ(list->title(), "银行列表");
        const QJsonObject data = lastData("cardlistmob/querybanklist");
        EXPECT_EQ(data.value("SESSIONID").toString(), WalvexUserEntity::Instance().SESSIONID.value_or("(none)"));
        EXPECT_EQ(data.value("BUS_TYP").toString(), "01");
        EXPECT_EQ(data.value("CRDTYP").toString(), c.cardType);
        EXPECT_TRUE(ui::alerts().isEmpty()) << ui::alerts().join("\n").toStdString();
        EXPECT_EQ(rowTexts(), c.banks);
        // Choosing row 0 opens the form for the kind with the first bank's name and stores that
        // bank's number on the user entity, e.g. 308 for the first bank of the credit-card case.
        list->chooseBank(0);
        runUntilIdle();
        ASSERT_EQ(top()->objectName(), c.form);
        EXPECT_EQ(top()->property("TheNameOfBank").toString(), c.banks.first());
        EXPECT_TRUE(top()->property("titleOfBank").toString().isEmpty()); // binding mode
        EXPECT_EQ(WalvexUserEntity::Instance().bankNo, c.bankNo);
        // The stack is closed so that the next kind starts from a new one.
        closeStack();
    }
}

TEST_F(OlderBankListTest, FailuresAreToldAndListNoBank) {
    signInDemo();
    showList("储蓄卡");
    ASSERT_EQ(rowTexts().size(), 4);
    struct Case { const char* repcd; const char* alert; } cases[] = {
        {"MCA30009", "银行列表维护中||确定"},
        {"MCA00002", "警告|操作超时,请重新登录|确定"},
    };
    for (const Case& c : cases) {
        // Both codes carry the same service text: MCA30009 shows it, while MCA00002 replaces it
        // with the fixed session-timeout warning.
        wallet->setFailure("cardlistmob/querybanklist", c.repcd, "银行列表维护中");
        auto* again = new WalvexBankController;
        push(again);
        settle();
        EXPECT_EQ(takeAlert(), c.alert);
        EXPECT_TRUE(again->tableDic().isEmpty());
    }
    wallet->setFault("cardlistmob/querybanklist", sd::WalletService::Fault::Drop, -1);
    auto* dropped = new WalvexBankController;
    push(dropped);
    settle();
    EXPECT_EQ(takeAlert(), "请检查您当前网络||确定");
}

} // namespace
