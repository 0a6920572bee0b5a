#pragma once
#include "ViewController.h"

namespace pf {
class Button;
}

// The shell's first tab, the home page. For now it carries its header only: the title,
// the left-menu button and the consumption-history button, over the skinned background
// picture the header stands on (the bar is transparent here).
class FirstViewController : public pf::ViewController {
    Q_OBJECT
public:
    static constexpr int kHistoryButtonTag = 3098;
    static constexpr int kBackgroundTag = 90901;
    static constexpr const char* kBackgroundImage = "first_topback.png";
    static constexpr const char* kHistoryIcon = "first_lishiyongdian.png";

    explicit FirstViewController(QObject* parent = nullptr);

    void ShowOrHideLeftMenu();
    void jumpToHisotryElectricUse();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void initView();
};
