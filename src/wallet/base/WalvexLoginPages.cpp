/*
 * Registers the wallet's account and card screens in two ways: as class-name factories with
 * WalvexScreens, and as view-gallery openers. Each gallery opener first writes a demo order into
 * the shared WalvexUserEntity singleton. It then builds the screen and pushes it above a plain
 * titled first screen on a new navigation stack, so the screen opened has a back target. The hub
 * argument is not used.
 */
#include "WalvexLoginPages.h"
#include "NavigationController.h"
#include "PayProtocolViewController.h"
#include "ViewGallery.h"
#include "WalvexAddCreditCardController.h"
#include "WalvexAddDebitCardController.h"
#include "WalvexAddress.h"
#include "WalvexBankController.h"
#include "WalvexBankListViewController.h"
#include "WalvexLoginController.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"
#include "Window.h"

namespace {
// Writes a fixed demo order into the session entity: a flag, an order number, and an amount in fen
// as text. Every gallery opener runs it before building its screen, so a screen that reads the
// entity when it loads finds an order. 12800 fen reads as "128.00" yuan, the same amount the forms
// and bank lists below are given.
void demoOrder() {
    auto& entity = WalvexUserEntity::Instance();
    entity.sFlag = QStringLiteral("ldt");
    entity.ordNo = QStringLiteral("DEMO0001");
    entity.PAYAMOUNT = QStringLiteral("12800");
}

// A wallet stack: a plain first screen (the payment screens' place), then `top` pushed.
void openOnStack(pf::Window* window, pf::ViewController* top) {
    // The opener becomes the stack's root, and the stack becomes the window's root view
    // controller, replacing what the window showed before. `top` is pushed without animation, so
    // the gallery shows it at once with a back item to the opener.
    auto* opener = new WalvexBaseViewController;
    opener->setTitle(QStringLiteral("钱包"));
    auto* nav = new pf::NavigationController(opener, window);
    window->setRootViewController(nav);
    nav->pushViewController(top, false);
}

// `make` runs only when the entry is opened and after demoOrder(). Any entity field it sets
// itself, such as bankNo, is therefore written after the demo order. The opener ignores its text
// argument and always reports success.
void addGalleryScreen(const QString& entry, std::function<pf::ViewController*()> make) {
    pf::ViewGallery::addOpener(entry, [make](pf::Window* window, QString*) {
        demoOrder();
        openOnStack(window, make());
        return true;
    });
}

// Card forms and the bank list carry the page title, the bank name and the amount as yuan text.
// The amount matches the demo order's 12800 fen.
template <class Form> pf::ViewController* cardForm(const QString& title, const QString& bank) {
    auto* form = new Form;
    form->titleOfBank = title;
    form->TheNameOfBank = bank;
    form->payMoneyNum = QStringLiteral("128.00");
    return form;
}

pf::ViewController* bankList(const QString& title) {
    auto* list = new WalvexBankListViewController;
    list->titleOfBank = title;
    list->payMoneyNum = QStringLiteral("128.00");
    return list;
}
} // namespace

void WalvexLoginPages::registerPages(QXPageHub&) {
    // One factory serves two class names, so both names make the same login screen.
    const auto login = [] { return new WalvexLoginController; };
    WalvexScreens::add(QStringLiteral("WalvexLoginController"), login);
    WalvexScreens::add(QStringLiteral("WalvexLoginViewController"), login);
    WalvexScreens::add(QStringLiteral("WalvexBankListViewController"), [] { return new WalvexBankListViewController; });
    WalvexScreens::add(QStringLiteral("WalvexBankController"), [] { return new WalvexBankController; });
    WalvexScreens::add(QStringLiteral("WalvexAddDebitCardController"), [] { return new WalvexAddDebitCardController; });
    WalvexScreens::add(QStringLiteral("WalvexAddCreditCardController"), [] { return new WalvexAddCreditCardController; });
    WalvexScreens::add(QStringLiteral("PayProtocolViewController"), [] { return new PayProtocolViewController; });

    // The two titles come from the bank list's own constants, so the gallery opens the same list
    // in each of its two modes.
    const QString bind = QString::fromUtf8(WalvexBankListViewController::kBindTitle);
    const QString pay = QString::fromUtf8(WalvexBankListViewController::kPayTitle);
    addGalleryScreen(QStringLiteral("wallet-login"), login);
    addGalleryScreen(QStringLiteral("wallet-banks-bind"), [bind] { return bankList(bind); });
    addGalleryScreen(QStringLiteral("wallet-banks-pay"), [pay] { return bankList(pay); });
    addGalleryScreen(QStringLiteral("wallet-debit"), [bind] {
        // The bank number is put on the entity before the form is built, so the form finds it when
        // it loads.
        WalvexUserEntity::Instance().bankNo = QStringLiteral("102");
        return cardForm<WalvexAddDebitCardController>(bind, QStringLiteral("中国工商银行"));
    });
    addGalleryScreen(QStringLiteral("wallet-credit"), [bind] {
        WalvexUserEntity::Instance().bankNo = QStringLiteral("308");
        return cardForm<WalvexAddCreditCardController>(bind, QStringLiteral("招商银行"));
    });
    // This entry is opened by hand rather than through addGalleryScreen, because alertBtnClick()
    // has to run on the form after it is on the stack. The cast is sound because cardForm built
    // exactly that type.
    pf::ViewGallery::addOpener(QStringLiteral("wallet-credit-validity"), [pay](pf::Window* window, QString*) {
        demoOrder();
        auto* form = static_cast<WalvexAddCreditCardController*>(
            cardForm<WalvexAddCreditCardController>(pay, QStringLiteral("招商银行")));
        openOnStack(window, form);
        form->alertBtnClick();
        return true;
    });
    addGalleryScreen(QStringLiteral("wallet-agreement"), [] {
        auto* page = new PayProtocolViewController;
        // The page's address is the agreement base joined with a fixed path.
        page->url = WalvexAddress::agreementBase() + QStringLiteral("zfpt/sjapp/372.jhtml");
        return page;
    });
}
