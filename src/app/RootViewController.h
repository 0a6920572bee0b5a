#pragma once
#include <QPointer>
#include <functional>
#include "QXLeftMenuHost.h"
#include "TabBarController.h"
#include "ViewController.h"

namespace pf {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
} // namespace pf

// The personal edition's shell: four tabs (home, my electricity, electricity service,
// smart electricity) over a left menu that slides in from the left (account, binding,
// password change, skin, logout). It keeps guests out of the first two tabs with a
// panel that offers to log in. The hub keeps it for the life of the process; skinned
// parts, the skin name and the account are renewed each time it comes into view.
class RootViewController : public pf::ViewController, public QXLeftMenuHost, public pf::TabBarControllerDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_RootViewController";
    // Tags the shell looks views up by.
    static constexpr int kMenuHeaderTag = 9901;
    static constexpr int kBindingIconTag = 9902;
    static constexpr int kPasswordIconTag = 9903;
    static constexpr int kSkinIconTag = 9904;
    static constexpr int kSkinNameTag = 9905;
    static constexpr int kEnterpriseIconTag = 9906;
    static constexpr int kAccountLabelTag = 60912;
    static constexpr int kGuestPanelTag = 55555;
    enum Tab { HomeTab = 0, MyElectricityTab = 1, ServiceTab = 2, SmartTab = 3 };

    explicit RootViewController(QObject* parent = nullptr);

    pf::TabBarController* rootTabBarController() const { return rootTabBarController_; }
    pf::View* leftview() const { return leftview_; }
    // Open: the menu panel's centre is not at x 0.
    bool isLeftMenuOpen() const;

    void ShowOrHideLeftMenus() override;
    void HideLeftMenus() override;
    void showPassengerChosePanel(const QString& title, const QString& message) override;
    void swaptoleft();
    void swaptoRight();
    void jumptoBindingCons();
    void jumptoChangePassword();
    void jumptoChangeSkin();
    void logOut();
    void endServiceSession(const QString& sessionKey);
    void passagerConfirm();
    void passagerCancel();
    // Presents the enterprise edition's shell modally (when that edition is installed).
    void pushToEnterprise();
    static void setEnterpriseShellFactory(std::function<pf::ViewController*()> factory);

    // The guest gate.
    bool tabBarController(pf::TabBarController* tabs, pf::ViewController* shouldSelect) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void initView();
    void buildMenu(double W, double H);
    double addEntry(QWidget* menu, double top, int iconTag, const QString& caption, const char* name,
                    void (RootViewController::*action)());
    void buildTabs();
    void refreshMenu();
    void refreshTabs();
    // A guest is kept off the first two tabs: they are for signed-in customers.
    void moveGuestOffSignedInTabs();
    void moveMenu(double tabCentreX, double menuCentreX, double seconds);
    static QString skinName(const QString& skin);

    pf::TabBarController* rootTabBarController_ = nullptr;
    QPointer<QObject> logoutRequest_; // the service logout sent after the local one
    pf::View* leftview_ = nullptr;
    pf::ScrollView* scrollView_ = nullptr;
    QList<pf::ViewController*> containers_;
};
