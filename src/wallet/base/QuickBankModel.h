#pragma once
#include "WalvexCardRecord.h"

// A bound quick-pay card of the wallet pay screens.
class QuickBankModel : public WalvexCardRecord {
public:
    QString ISNEWOPEN; // "1": bound on the web site under its newer authentication; needs re-binding

    bool needsRebinding() const { return ISNEWOPEN == QLatin1String("1"); }

    static QuickBankModel fromReply(const QJsonObject& element);
    // The quick-pay cards (ISQUICK exactly "1") of a "REC" list, in reply order.
    static QList<QuickBankModel> listFrom(const QJsonValue& rec);
};
