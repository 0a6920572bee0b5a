/*
 * One function-local static entity serves every caller; clear() assigns a default-built object
 * over it, and the two writers fill fields from service replies, keeping held values where the
 * reply gives none.
 */
#include "WalvexUserEntity.h"
#include <QJsonObject>
#include <QVariant>
#include <QJsonValue>
#include "WalvexMoney.h"

WalvexUserEntity& WalvexUserEntity::Instance() {
    static WalvexUserEntity entity;
    return entity;
}

void WalvexUserEntity::clear() { *this = WalvexUserEntity(); }

void WalvexUserEntity::setDrwBalFen(const QJsonValue& fen) { drwBal = WalvexMoney::yuanFromFen(fen); }

void WalvexUserEntity::takeUserInfo(const QJsonObject& reply) {
    auto keep = [&reply](QString& target, const char* key) {
        const QString value = reply.value(QLatin1String(key)).toVariant().toString();
        if (!value.isEmpty()) target = value;
    };
    keep(userNm, "USRCNM");
    keep(userId, "MBLNO");
    keep(relFlg, "RELFLG");
    keep(idCard, "CERTNO");
    // SESSIONID is handled apart from keep() because it is optional; an empty reply value leaves
    // the held session untouched, whether it holds no value or empty text.
    const QString sessionId = reply.value(QLatin1String("SESSIONID")).toVariant().toString();
    if (!sessionId.isEmpty()) SESSIONID = sessionId;
}
