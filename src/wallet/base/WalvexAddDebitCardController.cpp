#include "WalvexAddDebitCardController.h"
#include "TextField.h"
#include "WalvexCatalogue.h"
#include "WalvexUserEntity.h"

WalvexAddDebitCardController::WalvexAddDebitCardController(QObject* parent)
    : WalvexAddCardController(Form{QString::fromLatin1(WalvexCatalogue::kDebitCard), QStringLiteral("储蓄卡支付"),
                                   QStringLiteral("添加储蓄卡"), QStringLiteral("储蓄卡卡号"), QStringLiteral("IDNum"),
                                   QStringLiteral("captBtn"), false},
                              parent) {}

void WalvexAddDebitCardController::viewDidLoad() {
    WalvexAddCardController::viewDidLoad();
    IDNum->setText(WalvexUserEntity::Instance().idCard);
    cutToLimit(IDNum, 18);
    cutToLimit(phoneNum, 11);
    cutToLimit(SMSNum, 6);
}

void WalvexAddDebitCardController::cutToLimit(pf::TextField* field, int limit) {
    connect(field, &pf::TextField::editingChanged, field, [field, limit] {
        if (field->text().size() > limit) field->setText(field->text().left(limit));
    });
}
