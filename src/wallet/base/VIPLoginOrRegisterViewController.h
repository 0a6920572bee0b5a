#pragma once
#include "VIPMemberBaseViewController.h"

namespace pf {
class Button;
}

// The mall member's choice: create a wallet account bound to the mall account (200), or
// bind an existing one (201). The choice is kept once for the module and cleared each time
// a chooser loads.
class VIPLoginOrRegisterViewController : public VIPMemberBaseViewController {
    Q_OBJECT
public:
    static constexpr int kCreate = 200;
    static constexpr int kBind = 201;
    explicit VIPLoginOrRegisterViewController(QObject* parent = nullptr);
    static int choice();

protected:
    void viewDidLoad() override;

private:
    void createUI();
    pf::Button* option(double y, int tag, const QString& text);
    void selectBtnClick(pf::Button* button);
    void nextBtnClick();
};
