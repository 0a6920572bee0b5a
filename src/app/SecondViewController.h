#pragma once
#include "QXTilePage.h"

// The shell's second tab, "我的用电": six tiles leading through the hub to the
// consumption history, purchase, payment records, service applications, fault reports
// and the bound customer numbers. It sends a user without a session key to login.
class SecondViewController : public QXTilePage {
    Q_OBJECT
public:
    explicit SecondViewController(QObject* parent = nullptr);

    void ShowOrHideLeftMenu() override;
    void jumptoHistoryUseElectric();
    void jumptoBuyElectric();
    void jumptoPayrecords();
    void jumptoApplyElectric();
    void jumptoFaultRepair();
    void jumptoBindingCons();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void initView();
};
