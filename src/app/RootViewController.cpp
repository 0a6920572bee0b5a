/*
 * Builds and runs the personal edition's shell. initView fills a full-screen scroll view with the
 * left menu, half off-screen, and lays the tab controller's view over it. Opening the menu
 * animates both centres together, so the tab area slides right by exactly the menu's width. Each
 * time the shell appears, it finds the menu's views again by tag and restyles them for the current
 * skin and account. Guests are steered three ways: by the starting tab, by the tab-bar delegate
 * gate with its login panel, and by moveGuestOffSignedInTabs before and after each appearance.
 */
#include "RootViewController.h"
#include "OverlayGate.h"
#include "QXQxUserDAO.h"
#include "Animation.h"
#include "AppDelegate.h"
#include "Button.h"
#include "FirstViewController.h"
#include "FouthViewController.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "MYNavgationController.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "QXGuestPrompt.h"
#include "QXPageChange.h"
#include "Screen.h"
#include "ScrollView.h"
#include "SecondViewController.h"
#include "SwipeGestureRecognizer.h"
#include "TabBar.h"
#include "ThirdViewController.h"
#include "View.h"
#include "ViewFrame.h"

namespace {

// One tab's caption and the base names of its two icons; refreshTabs adds the skin prefix and
// ".png".
struct TabInfo {
    const char* title;
    const char* icon;
    const char* selectedIcon;
};
// Indexed by tab position, in the order buildTabs puts into containers_ and the Tab enum names;
// refreshTabs reads one entry per container, so there must be no more containers than these four
// entries.
const TabInfo kTabs[] = {
    {"慧电", "bottom_huidian1", "bottom_huidian2"},
    {"我的用电", "bottom_wodeyongdian1", "bottom_wodeyongdian2"},
    {"用电服务", "bottom_yongdianfuwu1", "bottom_yongdianfuwu2"},
    {"智能用电", "bottom_zhinengyongdian1", "bottom_zhinengyongdian2"},
};
// Base names handed to pf::Image::skinned with the current skin by refreshTabs and refreshMenu.
constexpr const char* kBarBackground = "first_topback1.png";
constexpr const char* kBindingIcon = "firstleft_yonghubangding.png";
constexpr const char* kPasswordIcon = "firstleft_xiugaimima.png";
constexpr const char* kSkinIcon = "firstleft_qiehuanpifu.png";

// Animation lengths in seconds, passed to moveMenu.
constexpr double kMenuMove = 0.4;  // opening, closing by button, right swipe
constexpr double kSwipeClose = 0.5; // left swipe

// An opaque grey with all three channels at g; for example, grey(0.8) is used for the separators.
QColor grey(double g) { return QColor::fromRgbF(g, g, g, 1.0); }

// A function-local static shared by every shell, so the factory can be set before any shell
// exists; while it is empty, pushToEnterprise presents nothing.
std::function<pf::ViewController*()>& enterpriseFactory() {
    static std::function<pf::ViewController*()> f;
    return f;
}

// Creates a label as a child of parent and styles it in one call; the caller still owns tags,
// names and mouse attributes.
pf::Label* makeLabel(QWidget* parent, const QRectF& frame, const QString& text, const QFont& font, const QColor& color,
                     Qt::Alignment alignment) {
    auto* label = new pf::Label(frame, parent);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

RootViewController::RootViewController(QObject* parent) : pf::ViewController(parent) {}

void RootViewController::setEnterpriseShellFactory(std::function<pf::ViewController*()> factory) {
    enterpriseFactory() = std::move(factory);
}

void RootViewController::viewDidLoad() { initView(); }

void RootViewController::initView() {
    const double W = pf::Screen::width(), H = pf::Screen::height();
    scrollView_ = new pf::ScrollView(QRectF(0, 0, W, H), view());
    scrollView_->setObjectName(QStringLiteral("scrollView"));
    pf::setBackgroundColor(scrollView_, grey(0.5));
    scrollView_->setScrollEnabled(true);
    scrollView_->setBounces(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setContentSize(QSizeF(W, H));

    // The menu is built first. The tab area, reparented into the scroll view afterwards, then lies
    // above it and covers it while it is closed.
    buildMenu(W, H);
    buildTabs();

    QWidget* tabArea = rootTabBarController_->view();
    tabArea->setObjectName(QStringLiteral("rootTabBarController"));
    // Swipes are caught on the tab area: left closes the menu and right opens it, each only for a
    // signed-in user.
    new pf::SwipeGestureRecognizer(tabArea, pf::SwipeGestureRecognizer::Left, [this](pf::GestureRecognizer*) { swaptoleft(); });
    new pf::SwipeGestureRecognizer(tabArea, pf::SwipeGestureRecognizer::Right, [this](pf::GestureRecognizer*) { swaptoRight(); });
    tabArea->setParent(scrollView_);
    pf::setFrame(tabArea, QRectF(0, 0, W, H));
    tabArea->show();

    // A guest starts on the service tab, which the gate lets them use; everyone else starts on
    // home.
    const bool guest = AppDelegate::App()->sessionKey() == QLatin1String(QXSession::GuestMarker);
    rootTabBarController_->setSelectedIndex(guest ? ServiceTab : HomeTab);
    pf::setBackgroundColor(view(), Qt::white);
}

// The menu lies closed under the tab area: its centre at x 0.
void RootViewController::buildMenu(double W, double H) {
    // The menu is M = 0.8W wide, and x = -0.4W puts its centre at x 0; isLeftMenuOpen reads that
    // centre to mean closed. For W = 375, the menu spans -150 to 150.
    const double M = 0.8 * W;
    auto* menu = new pf::View(QRectF(-0.4 * W, 0, M, H), scrollView_);
    menu->setObjectName(QStringLiteral("leftview"));
    pf::setBackgroundColor(menu, Qt::white);
    menu->setAttribute(Qt::WA_NoMousePropagation); // the panel itself takes touches and does nothing
    leftview_ = menu;

    auto* header = new pf::View(QRectF(0, 0, M, 0.4 * H), menu);
    pf::setTag(header, kMenuHeaderTag);
    pf::setBackgroundColor(header, AppDelegate::App()->getsetColor());
    // The 46-point avatar is centred in the header, which is 0.4H tall, so 0.2H is its middle.
    auto* avatar = new pf::ImageView(QRectF(M / 2 - 23, 0.2 * H - 23, 46, 46), header);
    avatar->setImage(pf::Image::named(QStringLiteral("commfirstleft_yonghutouxiang.png")));
    pf::Label* account = makeLabel(header, QRectF(0, pf::y(avatar) + pf::height(avatar) + 5, M, 40),
                                   AppDelegate::App()->currentlogionAccount(), pf::boldSystemFont(16), Qt::white,
                                   Qt::AlignHCenter);
    pf::setTag(account, kAccountLabelTag);

    // Entries start halfway down and each takes 61 points. For H = 667: binding at 333.5, password
    // at 394.5, skin at 455.5, the enterprise wrapper at 516.5, and logout at 577.5.
    double top = 0.5 * H;
    top = addEntry(menu, top, kBindingIconTag, QStringLiteral("绑定用户"), "jumptoBindingCons", &RootViewController::jumptoBindingCons);
    top = addEntry(menu, top, kPasswordIconTag, QStringLiteral("修改密码"), "jumptoChangePassword",
                   &RootViewController::jumptoChangePassword);
    const double skinTop = top;
    top = addEntry(menu, top, kSkinIconTag, QStringLiteral("切换皮肤"), "jumptoChangeSkin", &RootViewController::jumptoChangeSkin);
    // The label's top is skinTop + 5 and its height 20, so its centre falls at skinTop + 15, level
    // with the 30-point icon. It is created after the entry's clear button and so lies above it;
    // mouse transparency lets taps reach the button.
    pf::Label* skin = makeLabel(menu, QRectF(140, skinTop + 15 - 10, 60, 20), QString(), pf::boldSystemFont(12), grey(0.6),
                                Qt::AlignLeft);
    pf::setTag(skin, kSkinNameTag);
    skin->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The enterprise edition, for signed-in users only (refreshMenu shows or hides it).
    auto* enterprise = new pf::View(QRectF(0, top, M, 61), menu);
    enterprise->setObjectName(QStringLiteral("enterpriseEntry"));
    // The entry is built at 0 inside a wrapper M wide, so hiding the wrapper hides all of it. The
    // 61 returned is added to top, so the logout button keeps its place whether the wrapper is
    // shown or hidden.
    top = top + addEntry(enterprise, 0, kEnterpriseIconTag, QStringLiteral("企业版"), "pushToEnterprise",
                         &RootViewController::pushToEnterprise);
    // addEntry sets no image. This icon gets a fixed image here, while refreshMenu reskins only
    // the other three icons.
    if (auto* icon = qobject_cast<pf::ImageView*>(pf::viewWithTag(enterprise, kEnterpriseIconTag)))
        icon->setImage(pf::Image::named(QStringLiteral("qiye_icon")));

    auto* logout = new pf::Button(QRectF(15, top, M - 30, 40), menu);
    logout->setObjectName(QStringLiteral("logOut"));
    pf::setBackgroundColor(logout, QColor::fromRgbF(1.0, 0.2, 0.0));
    pf::Layer::of(logout)->setCornerRadius(5);
    logout->setTitle(QStringLiteral("注销"));
    logout->setTitleColor(Qt::white);
    logout->setFont(pf::boldSystemFont(16));
    logout->onTouchUpInside(this, [this] { logOut(); });
}

// One menu entry from `top`: icon, caption, arrow, the clear button, the separator.
// Returns where the next entry starts, 20 points below the separator.
double RootViewController::addEntry(QWidget* menu, double top, int iconTag, const QString& caption, const char* name,
                                    void (RootViewController::*action)()) {
    // The width comes from the parent, so entries fit both the menu and the enterprise wrapper,
    // which share the width M.
    const double M = pf::width(menu);
    auto* icon = new pf::ImageView(QRectF(10, top, 30, 30), menu);
    pf::setTag(icon, iconTag);
    // The x of 10 is only provisional; the icon ends up centred at 0.15M.
    pf::setCenterX(icon, 0.15 * M);
    pf::Label* label = makeLabel(menu, QRectF(60, top, 80, 30), caption, pf::boldSystemFont(16), grey(0.2), Qt::AlignHCenter);
    pf::setCenterY(label, pf::centerY(icon));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* arrow = new pf::ImageView(QRectF(0, 0, 10, 15), menu);
    arrow->setImage(pf::Image::named(QStringLiteral("right_jiantou.png")));
    pf::setCenter(arrow, QPointF(0.9 * M, pf::centerY(icon)));
    // This 41-point button spans the whole row and is created after the icon, caption and arrow,
    // so it lies above them and takes taps anywhere on the row.
    auto* button = new pf::Button(QRectF(0, top, M, 41), menu);
    button->setObjectName(QLatin1String(name));
    button->onTouchUpInside(this, [this, action] { (this->*action)(); });
    auto* separator = new pf::View(QRectF(0, top + 41, M, 1), menu);
    pf::setBackgroundColor(separator, grey(0.8));
    return top + 41 + 1 + 19; // the separator's bottom + 19: 61 below `top`
}

void RootViewController::buildTabs() {
    // The shell is the delegate, so every tab change passes through tabBarController, the guest
    // gate.
    rootTabBarController_ = new pf::TabBarController(this);
    rootTabBarController_->setDelegate(this);
    addChildViewController(rootTabBarController_);
    auto* home = new pf::NavigationController(new FirstViewController);
    auto* mine = new pf::NavigationController(new SecondViewController);
    auto* service = new pf::NavigationController(new ThirdViewController);
    // The smart tab's container is an MYNavgationController. refreshTabs recognises it by that
    // type and leaves its bar alone.
    auto* smart = new MYNavgationController(new FouthViewController);
    // This order is the tab order: it must match kTabs and the Tab enum.
    containers_ = {home, mine, service, smart};
    rootTabBarController_->setViewControllers(containers_);
    pf::TabBar::setDefaultBackgroundColor(Qt::white);
    refreshTabs();
}

// Icons, selected title colour and title of every tab; the skinned bar backgrounds of the tabs
// in platform containers (the smart-electricity tab's container keeps its own green bar).
void RootViewController::refreshTabs() {
    AppDelegate* app = AppDelegate::App();
    const QString skin = app->currentSkin();
    for (int i = 0; i < containers_.size(); ++i) {
        pf::TabBarItem item;
        item.title = QString::fromUtf8(kTabs[i].title);
        // The skin string is prefixed to the base name, and the selected image uses the second
        // base.
        item.image = pf::Image::named(skin + QLatin1String(kTabs[i].icon) + QLatin1String(".png"));
        item.selectedImage = pf::Image::named(skin + QLatin1String(kTabs[i].selectedIcon) + QLatin1String(".png"));
        item.selectedTitleColor = app->getsetColor();
        rootTabBarController_->setTabBarItem(i, item);
        // The home tab and the smart tab's container keep their own bars, so only the
        // my-electricity and service tabs get the skinned background.
        if (i == HomeTab || qobject_cast<MYNavgationController*>(containers_[i])) continue;
        if (auto* nav = qobject_cast<pf::NavigationController*>(containers_[i])) {
            // The skinned header pictures are opaque: these tabs lie below their bars.
            nav->navigationBar()->setTranslucent(false);
            nav->navigationBar()->setBackgroundImage(pf::Image::skinned(skin, QLatin1String(kBarBackground)));
        }
    }
}

QString RootViewController::skinName(const QString& skin) {
    // Any other skin yields a null string, which refreshMenu takes as a signal to leave the name
    // label as it is.
    if (skin == QLatin1String(QXSession::DefaultSkin)) return QStringLiteral("蓝色简洁版");
    if (skin == QLatin1String(QXSession::GreenSkin)) return QStringLiteral("绿色炫彩版");
    return QString();
}

void RootViewController::refreshMenu() {
    AppDelegate* app = AppDelegate::App();
    const QString skin = app->currentSkin();
    pf::setBackgroundColor(pf::viewWithTag(leftview_, kMenuHeaderTag), app->getsetColor());
    const QPair<int, const char*> icons[] = {
        {kBindingIconTag, kBindingIcon}, {kPasswordIconTag, kPasswordIcon}, {kSkinIconTag, kSkinIcon}};
    for (const auto& [tag, base] : icons)
        if (auto* icon = qobject_cast<pf::ImageView*>(pf::viewWithTag(leftview_, tag)))
            icon->setImage(pf::Image::skinned(skin, QLatin1String(base)));
    // skinName is checked for null, so an unknown skin keeps the previously shown name rather than
    // blanking it.
    if (auto* name = qobject_cast<pf::Label*>(pf::viewWithTag(leftview_, kSkinNameTag)); name && !skinName(skin).isNull())
        name->setText(skinName(skin));
    if (auto* account = qobject_cast<pf::Label*>(pf::viewWithTag(leftview_, kAccountLabelTag)))
        account->setText(app->currentlogionAccount());
    // The wrapper is hidden when nobody is signed in. The logout button below does not move up.
    pf::setHidden(pf::viewWithName(leftview_, QStringLiteral("enterpriseEntry")), !app->isLoggedIn());
}

// Before the selected tab's page appears: a guest entering with a signed-in tab selected
// would otherwise have that page ask the service with the guest marker (and meet an
// expired session) before the move below.
void RootViewController::viewWillAppear(bool animated) {
    pf::ViewController::viewWillAppear(animated);
    moveGuestOffSignedInTabs();
}

void RootViewController::viewDidAppear(bool) {
    // Menu contents are renewed on every appearance, so a skin or account changed on a covering
    // page shows on return.
    if (leftview_) refreshMenu();
    // Does nothing until buildTabs has installed all four containers.
    if (!rootTabBarController_ || rootTabBarController_->viewControllers().size() != 4) return;
    refreshTabs();
    // The guest check runs again after appearing, as well as in viewWillAppear.
    moveGuestOffSignedInTabs();
}

void RootViewController::moveGuestOffSignedInTabs() {
    if (!rootTabBarController_ || rootTabBarController_->viewControllers().size() != 4) return;
    const int selected = rootTabBarController_->selectedIndex();
    const bool guest = AppDelegate::App()->sessionKey() == QLatin1String(QXSession::GuestMarker);
    // A guest on home or my electricity is moved to the smart tab, which the gate does not block.
    if (guest && (selected == HomeTab || selected == MyElectricityTab)) rootTabBarController_->setSelectedIndex(SmartTab);
}

// Closed means the menu's centre is at x 0, within qFuzzyIsNull; any other centre counts as open.
bool RootViewController::isLeftMenuOpen() const { return leftview_ && !qFuzzyIsNull(pf::centerX(leftview_)); }

// Both views move inside one animation block of the given length, so the menu and tab area slide
// together.
void RootViewController::moveMenu(double tabCentreX, double menuCentreX, double seconds) {
    QWidget* tabArea = rootTabBarController_->view();
    QWidget* menu = leftview_;
    pf::Animation::animate(seconds, [=] {
        pf::setCenterX(tabArea, tabCentreX);
        pf::setCenterX(menu, menuCentreX);
    });
}

void RootViewController::ShowOrHideLeftMenus() {
    if (!leftview_) return;
    const double W = pf::Screen::width();
    // Closing returns the tab area's centre to 0.5W (x 0) and the menu's centre to 0.
    if (isLeftMenuOpen()) return moveMenu(0.5 * W, 0, kMenuMove);
    refreshMenu(); // the account and its entries as they are now
    // For W = 375, the menu's centre goes to 150 (spanning 0 to 300) and the tab area's to 487.5
    // (spanning 300 to 675), so the tab area starts at the menu's right edge.
    moveMenu(1.3 * W, 0.4 * W, kMenuMove);
}

void RootViewController::HideLeftMenus() {
    if (isLeftMenuOpen()) moveMenu(0.5 * pf::Screen::width(), 0, kMenuMove);
}

void RootViewController::swaptoleft() {
    // Moves to the closed positions without checking isLeftMenuOpen; when already closed, nothing
    // visibly changes.
    if (AppDelegate::App()->isLoggedIn()) moveMenu(0.5 * pf::Screen::width(), 0, kSwipeClose);
}

void RootViewController::swaptoRight() {
    const double W = pf::Screen::width();
    if (AppDelegate::App()->isLoggedIn()) moveMenu(1.3 * W, 0.4 * W, kMenuMove);
}

void RootViewController::jumptoBindingCons() { QXPageChange::open(QStringLiteral("id_QXConsBindingViewController"), this); }
void RootViewController::jumptoChangePassword() {
    QXPageChange::open(QStringLiteral("id_QXModifyPasswordViewController"), this);
}
void RootViewController::jumptoChangeSkin() { QXPageChange::open(QStringLiteral("id_QXChangeSkinsViewController"), this); }

void RootViewController::logOut() {
    // The menu is closed first, so the shell is not left open behind the login page.
    HideLeftMenus();
    AppDelegate* app = AppDelegate::App();
    // The key is read and sent before app->logOut, while it is still the session's key.
    endServiceSession(app->sessionKey());
    app->logOut();
    QXPageChange::emptyLoginFields();
    // This acts on the application's root shell, which may not be this instance, and only once its
    // tabs exist; the smart tab is one the gate lets a guest keep.
    if (auto* shell = qobject_cast<RootViewController*>(app->rootviewController()); shell && shell->rootTabBarController_)
        shell->rootTabBarController_->setSelectedIndex(SmartTab);
    QXPageChange::open(QLatin1String(QXPageChange::kLoginPage), this);
}

// The local logout stands alone; the service's session of the key ends too, unwatched.
void RootViewController::endServiceSession(const QString& sessionKey) {
    // Only a signed-in session's key is sent to the service; any other key ends nothing remotely.
    if (!AppDelegate::isLoggedInKey(sessionKey)) return;
    // A previous request that still exists is deleted, so at most one logout request lives at a
    // time; the QPointer is null once that request is gone.
    delete logoutRequest_;
    // The request is parented to the shell, so it goes when the shell goes.
    auto* dao = new QXQxUserDAO(this);
    logoutRequest_ = dao;
    dao->SendLogoutUnwatched(sessionKey);
}

// Guests may use tabs 2 and 3 only: tapping the home or my-electricity tab asks them to log in.
bool RootViewController::tabBarController(pf::TabBarController*, pf::ViewController* shouldSelect) {
    // Anyone who is not a guest may select any tab.
    if (AppDelegate::App()->sessionKey() != QLatin1String(QXSession::GuestMarker)) return true;
    auto* nav = qobject_cast<pf::NavigationController*>(shouldSelect);
    // The gate looks at the container's top page. A container that is not a NavigationController,
    // or a tab whose top is another page, passes through.
    pf::ViewController* top = nav ? nav->topViewController() : nullptr;
    if (!qobject_cast<FirstViewController*>(top) && !qobject_cast<SecondViewController*>(top)) return true;
    showPassengerChosePanel(QString::fromUtf8(QXGuestPrompt::kTitle), QString::fromUtf8(QXGuestPrompt::kMessage));
    // Returning false refuses the selection, so the current tab stays.
    return false;
}

// The panel asking a guest to log in, on the shell's own view. One at a time: while it
// is up, a second request changes nothing.
void RootViewController::showPassengerChosePanel(const QString& title, const QString& message) {
    // The tag lookup keeps the panel to one.
    if (pf::viewWithTag(view(), kGuestPanelTag)) return;
    // B is the box width, leaving 20 points on each side; for W = 375, B = 335.
    const double W = pf::Screen::width(), H = pf::Screen::height(), B = W - 40;
    const QColor colour = AppDelegate::App()->getsetColor();

    auto* overlay = new pf::View(QRectF(0, 0, W, H), view());
    pf::setTag(overlay, kGuestPanelTag);
    overlay->setObjectName(QStringLiteral("passengerPanel"));
    // Black at 153/255, about 60% opacity, over the whole screen.
    pf::setBackgroundColor(overlay, QColor(0, 0, 0, 153));
    overlay->setAttribute(Qt::WA_NoMousePropagation);
    pf::OverlayGate::install(overlay);
    // The 140-point box is centred vertically: title band 0 to 35, rule at 40, message 40 to 100,
    // rule at 100, then a 40-point button row.
    auto* box = new pf::View(QRectF(20, H / 2 - 70, B, 140), overlay);
    pf::setBackgroundColor(box, Qt::white);
    pf::Layer::of(box)->setCornerRadius(5);
    pf::Layer::of(box)->setMasksToBounds(true);

    makeLabel(box, QRectF(0, 5, B, 30), title, pf::boldSystemFont(16), Qt::black, Qt::AlignHCenter)
        ->setObjectName(QStringLiteral("passengerTitle"));
    pf::setBackgroundColor(new pf::View(QRectF(5, 40, B - 10, 1), box), grey(0.8));
    pf::Label* text = makeLabel(box, QRectF(5, 40, B - 10, 60), message, pf::systemFont(14), Qt::black, Qt::AlignHCenter);
    text->setObjectName(QStringLiteral("passengerMessage"));
    text->setNumberOfLines(3);
    pf::setBackgroundColor(new pf::View(QRectF(5, 100, B - 10, 1), box), grey(0.8));
    // A vertical rule at B/2 splits the button row between confirm on the left and cancel on the
    // right.
    pf::setBackgroundColor(new pf::View(QRectF(B / 2, 100, 1, 40), box), grey(0.8));

    // Captures box, colour and this by reference; that is fine because every call comes before
    // this method returns.
    const auto addButton = [&](const QRectF& frame, const QString& caption, const char* name, void (RootViewController::*action)()) {
        auto* button = new pf::Button(frame, box);
        button->setObjectName(QLatin1String(name));
        button->setTitle(caption);
        button->setTitleColor(colour);
        button->setFont(pf::boldSystemFont(16));
        button->onTouchUpInside(this, [this, action] { (this->*action)(); });
    };
    addButton(QRectF(5, 100, B / 2 - 5, 40), QStringLiteral("确定"), "passagerConfirm", &RootViewController::passagerConfirm);
    addButton(QRectF(B / 2, 100, B / 2 - 5, 40), QStringLiteral("取消"), "passagerCancel", &RootViewController::passagerCancel);
}

// The panel goes at once (so a second tap finds nothing to confirm), then the logout.
void RootViewController::passagerConfirm() {
    // Finding no panel returns at once, so a repeated tap after removal does not log out twice.
    QWidget* overlay = pf::viewWithTag(view(), kGuestPanelTag);
    if (!overlay) return;
    pf::removeFromSuperview(overlay);
    logOut();
}

// Cancel only removes the panel; the refused tab stays unselected.
void RootViewController::passagerCancel() { pf::removeFromSuperview(pf::viewWithTag(view(), kGuestPanelTag)); }

void RootViewController::pushToEnterprise() {
    // The menu closes even when nothing is presented.
    HideLeftMenus();
    if (!enterpriseFactory() || !AppDelegate::App()->isLoggedIn()) return;
    // A factory that returns null presents nothing.
    if (pf::ViewController* shell = enterpriseFactory()()) presentViewController(shell, true);
}
