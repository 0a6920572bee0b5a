#pragma once
#include <QList>
#include <QString>
#include <functional>
#include "BillModel.h"
#include "PayRecordModel.h"

class QObject;

// The bills page's requests: the bills and the payment records of the chosen customer for a
// list of months ("ym" items).
class BillVM {
public:
    static constexpr const char* kBillPath = "/elec_bill/bill.do";
    static constexpr const char* kPayPath = "/elec_bill/pay.do";
    using Failure = std::function<void(const QString&)>;

    static void getElecBill(const QStringList& yms, std::function<void(const QList<BillModel>&)> success,
                            Failure failure, QObject* context);
    static void getPayRecord(const QStringList& yms, std::function<void(const QList<PayRecordModel>&)> success,
                             Failure failure, QObject* context);
};
