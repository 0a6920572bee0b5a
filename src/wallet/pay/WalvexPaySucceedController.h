#pragma once
#include "WalvexPayResultController.h"

namespace pf { class Label; }

// The result screen of a payment that succeeded ("支付成功") or that the service is still
// processing ("订单处理中..........."): both tell the host "succeed". Its creator sets
// the properties before pushing it.
class WalvexPaySucceedController : public WalvexPayResultController {
    Q_OBJECT
    Q_PROPERTY(QString messageStr MEMBER messageStr)
    Q_PROPERTY(QString payNumStr MEMBER payNumStr)
    Q_PROPERTY(QString oderId MEMBER oderId)
    Q_PROPERTY(QString payNo MEMBER payNo)
public:
    static constexpr const char* kSucceeded = "支付成功";
    static constexpr const char* kProcessing = "订单处理中...........";

    explicit WalvexPaySucceedController(QObject* parent = nullptr);

    QString messageStr;
    QString payNumStr; // yuan, decimal text
    QString oderId;
    QString payNo;

    // "%.2f" of the decimal text, worked out without floating point; "0.00" for no number.
    static QString amountText(const QString& yuan);

protected:
    void viewDidLoad() override;

private:
    pf::Label* payNum = nullptr;
    pf::Label* vouNUm = nullptr;
};
