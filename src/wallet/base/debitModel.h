#pragma once
#include "WalvexCardRecord.h"

// A bound quick-pay debit card (ISWITHDRAWDEPOSIT exactly "N") of the combined pay screen.
class debitModel : public WalvexCardRecord {
public:
    static debitModel fromReply(const QJsonObject& element);
    // The quick-pay cards of this kind of a "REC" list, in reply order.
    static QList<debitModel> listFrom(const QJsonValue& rec);
};
