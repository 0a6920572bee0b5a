#pragma once
#include "WalvexPayResultController.h"

namespace pf { class Label; }

// The result screen of a failed payment ("支付失败" with the service's reason and the
// merchant payment serial number); it tells the host "fail".
class WalvexPayFailedViewController : public WalvexPayResultController {
    Q_OBJECT
    Q_PROPERTY(QString failStr MEMBER failStr)
    Q_PROPERTY(QString payNo MEMBER payNo)
public:
    explicit WalvexPayFailedViewController(QObject* parent = nullptr);

    QString failStr;
    QString payNo;

protected:
    void viewDidLoad() override;
    void btnClick() override;

private:
    pf::Label* payNum = nullptr;
    pf::Label* vouNUm = nullptr;
};
