#pragma once
#include "QXTilePage.h"

// The shell's third tab, "用电服务": six tiles leading to the price page, the power-cut
// notices, the service guide, the common questions (a web page of the utility's
// site), the help centre and the service outlets. Guests may use it.
class ThirdViewController : public QXTilePage {
    Q_OBJECT
public:
    static constexpr const char* kQuestionsTitle = "常见问题";

    explicit ThirdViewController(QObject* parent = nullptr);

    void ShowOrHideLeftMenu() override;
    void jumpToElectricicityPriceStrategy();
    void jumpToBlackoutAnnouncement();
    void jumpToServiceInformation();
    void jumpToCommanProblem();
    void jumpToHelpCenter();
    void jumpToBussinessNetwork();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void initView();
};
