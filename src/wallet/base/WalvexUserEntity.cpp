#include "WalvexUserEntity.h"
#include <QJsonValue>
#include "WalvexMoney.h"

WalvexUserEntity& WalvexUserEntity::Instance() {
    static WalvexUserEntity entity;
    return entity;
}

void WalvexUserEntity::clear() { *this = WalvexUserEntity(); }

void WalvexUserEntity::setDrwBalFen(const QJsonValue& fen) { drwBal = WalvexMoney::yuanFromFen(fen); }
