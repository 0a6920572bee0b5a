#pragma once
#include "WalvexCardRecord.h"

// A bound quick-pay credit card (ISWITHDRAWDEPOSIT anything but "N") of the combined pay screen.
class creditModel : public WalvexCardRecord {
public:
    static creditModel fromReply(const QJsonObject& element);
    // The quick-pay cards of this kind of a "REC" list, in reply order.
    static QList<creditModel> listFrom(const QJsonValue& rec);
};
