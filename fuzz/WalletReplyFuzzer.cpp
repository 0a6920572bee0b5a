// The wallet service's JSON reply and the card lists read from it.
#include <QJsonObject>
#include "FuzzInput.h"
#include "QuickBankModel.h"
#include "WalvexBaseViewController.h"
#include "creditModel.h"
#include "debitModel.h"
#include "showBankModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = WalvexBaseViewController::mergedReply(fuzzBytes(data, size));
    if (!reply) return 0;
    const QJsonValue rec = reply->value("rec");
    (void)QuickBankModel::listFrom(rec);
    (void)creditModel::listFrom(rec);
    (void)debitModel::listFrom(rec);
    (void)showBankModel::listFrom(rec);
    return 0;
}
