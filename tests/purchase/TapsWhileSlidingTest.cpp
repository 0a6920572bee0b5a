// Double clicks on the roads from the purchase page, with pages sliding as a customer sees
// them: the requests of the first click are answered within the double-click time, so the
// second click comes while the screen the first one opened still slides in. The window takes
// no touch then: one screen opens, every request goes once, no notice comes back.
#include <algorithm>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include "Animation.h"
#include "NavigationController.h"
#include "OutsidePaymentService.h"
#include "OutsideStandInPage.h"
#include "PurchaseService.h"
#include "QXBuyViewController.h"
#include "QXBuyWapViewController.h"
#include "QXPageHub.h"
#include "TouchGate.h"
#include "WalletPurchaseTestSupport.h"
#include "WalletService.h"
#include "WalvexAccountPages.h"
#include "Window.h"

namespace {

class TapsWhileSliding : public WalletPurchaseTest {
protected:
    void SetUp() override {
        WalletPurchaseTest::SetUp();
        // What start-up adds besides: the module's account screens (registration).
        QXPageHub hub;
        WalvexAccountPages::registerPages(hub);
    }
    void TearDown() override {
        pf::Animation::setEnabled(false);
        EXPECT_LE(wallet->mostChargesOfAnyOrder(), 1);
        WalletPurchaseTest::TearDown();
    }

    // From the purchase page to the payment screen: the channel chosen, the amount typed.
    void openPaymentScreen(int channel) {
        open<QXBuyViewController>(QXBuyViewController::kIdentifier);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(ui::tap(QStringLiteral("btnBeginBuy")));
        ASSERT_TRUE(runUntil([] { return qobject_cast<QXBuyWapViewController*>(rootPage()) != nullptr; }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(ui::tap(channel));
        ASSERT_TRUE(settle());
        typeAmount(QStringLiteral("20"));
    }
    // On to the wallet's pay-method chooser, presented over the payment screen.
    void openWallet() {
        ASSERT_NO_FATAL_FAILURE(openPaymentScreen(QXBuyWapViewController::kWalletTag));
        ASSERT_TRUE(ui::tap(QStringLiteral("btnPay")));
        ASSERT_TRUE(settle());
        settleWallet();
        ASSERT_EQ(topClass(), "nonassociationMainViewController") << alertsText().toStdString();
    }
    // A double click on `view` with animations on, its second click once the first one's
    // requests are answered and a page slides (the clock stands still meanwhile), landing on
    // whatever lies under the spot by then; then the slide ends and the wallet settles.
    void doubleClickAsASlideBegins(QWidget* view) {
        ASSERT_TRUE(view);
        pf::Animation::setEnabled(true);
        QWidget* window = view->window();
        const QPoint spot = view->mapTo(window, QRect(view->rect()).center());
        ASSERT_TRUE(ui::tap(view));
        // A closing alert closes the gate too: wait for the slide itself.
        EXPECT_TRUE(waitUntil([window] {
            return pf::TouchGate::whyClosed(window).contains(QLatin1String(pf::TouchGate::kPageSlides));
        }))
            << "no page slides after the first click";
        QPointer<QWidget> hit = window->childAt(spot);
        if (!hit) hit = window;
        for (QEvent::Type type : {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            if (!hit) break;
            const bool down = type != QEvent::MouseButtonRelease;
            const QPointF local = hit->mapFrom(window, QPointF(spot));
            QMouseEvent e(type, local, QPointF(spot), hit->mapToGlobal(local), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(hit, &e);
        }
        advance(0.5);
        settleWallet();
        pf::Animation::setEnabled(false);
    }
    int sent(const char* operation) const {
        return int(std::count_if(wallet->received().begin(), wallet->received().end(),
                                 [operation](const sd::WalletService::Received& r) { return r.operation == operation; }));
    }
    int screensOf(const char* className) const {
        const QList<pf::ViewController*> stack = module()->viewControllers();
        return int(std::count_if(stack.begin(), stack.end(), [className](pf::ViewController* page) {
            return qstrcmp(page->metaObject()->className(), className) == 0;
        }));
    }
};

} // namespace

// 开始支付 presents the wallet once its order is signed: one utility order, one wallet.
TEST_F(TapsWhileSliding, ADoubleClickOnStartPaymentPresentsOneWallet) {
    ASSERT_NO_FATAL_FAILURE(openPaymentScreen(QXBuyWapViewController::kWalletTag));
    doubleClickAsASlideBegins(ui::find(QStringLiteral("btnPay")));
    ASSERT_TRUE(settle());
    settleWallet();
    EXPECT_EQ(purchases->orders().size(), 1);
    ASSERT_TRUE(module());
    EXPECT_EQ(module()->presentedViewController(), nullptr) << "a second wallet over the first";
    EXPECT_EQ(topClass(), "nonassociationMainViewController");
    EXPECT_EQ(sent("commonpay/topay"), 1) << "one wallet order";
}

// The chooser's 确认支付 pushes the wallet login once.
TEST_F(TapsWhileSliding, ADoubleClickOnTheChoosersConfirmPushesOneLogin) {
    ASSERT_NO_FATAL_FAILURE(openWallet());
    ASSERT_TRUE(tapOnTop("walletPayRow"));
    doubleClickAsASlideBegins(onTop("tureBtn"));
    EXPECT_EQ(topClass(), "WalvexLoginController");
    EXPECT_EQ(module()->viewControllers().size(), 2);
}

// Registration's 下一步 checks the number and the code once and pushes the password step once.
TEST_F(TapsWhileSliding, ADoubleClickOnRegistrationsNextChecksOnceAndPushesOneStep) {
    ASSERT_NO_FATAL_FAILURE(openWallet());
    ASSERT_TRUE(tapOnTop("walletPayRow"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    QWidget* signUp = module()->navigationBar()->findChild<QWidget*>(QStringLiteral("signInItem"));
    ASSERT_TRUE(signUp);
    ASSERT_TRUE(ui::tap(signUp));
    settleWallet();
    ASSERT_EQ(topClass(), "WalvexRegisterViewController");
    ASSERT_TRUE(typeOnTop("phoneNumber", QStringLiteral("13900000001")));
    ASSERT_TRUE(tapOnTop("countDown"));
    pressAlert(0);
    ASSERT_TRUE(typeOnTop("verifyField", QString::fromLatin1(sd::WalletService::kSmsCode)));
    wallet->clearReceived();

    doubleClickAsASlideBegins(onTop("checkMessageCode"));
    EXPECT_EQ(sent("hxuserinfomob/checkLoginId"), 1);
    EXPECT_EQ(sent("phonecodemob/checkphonecodeNoSession"), 1);
    EXPECT_EQ(topClass(), "WalvexRegisterSettingPasswordViewController") << alertsText().toStdString();
    EXPECT_EQ(screensOf("WalvexRegisterSettingPasswordViewController"), 1);
    EXPECT_EQ(ui::alerts(), QStringList());
}

// The bank card's notice: 确定 orders and the bank's page slides up; the notice does not come
// back over it for a second order.
TEST_F(TapsWhileSliding, ADoubleClickOnTheBankCardNoticesConfirmOrdersOnce) {
    ASSERT_NO_FATAL_FAILURE(openPaymentScreen(QXBuyWapViewController::kBankCardTag));
    ASSERT_TRUE(ui::tap(QStringLiteral("btnPay")));
    ASSERT_TRUE(settle());
    ASSERT_EQ(ui::alerts().size(), 1);
    ASSERT_TRUE(ui::alerts().first().startsWith(QStringLiteral("提示信息|您当前正在使用银联在线支付功能")));
    ASSERT_TRUE(ui::alerts().first().endsWith(QStringLiteral("|取消,确定")));
    doubleClickAsASlideBegins(ui::window()->findChild<QWidget*>(QStringLiteral("_pf_alertButton1")));
    EXPECT_EQ(ui::alerts(), QStringList());
    EXPECT_EQ(purchases->orders().size(), 1);
    ASSERT_TRUE(pf::OutsideStandInPage::current());
    EXPECT_EQ(pf::OutsideStandInPage::current()->presentedViewController(), nullptr);
}
