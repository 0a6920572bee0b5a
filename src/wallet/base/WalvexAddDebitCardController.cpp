/*
 * Sets up the shared card form for debit cards, with no validity or CVN2 rows and a "captBtn" code
 * button, then fills the identity field with the signed-in user's identity number once the base
 * load has run.
 */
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
}
