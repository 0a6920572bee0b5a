// The wallet where a customer meets it: opened modally over the payment screen from the
// purchase page (开始网上购电 → 澜易付 → amount → 开始支付), with the real login, pay and card
// screens against the wallet double. Taps that could send a second request are tapped twice
// before anything settles, as an impatient finger does.
#include <QDir>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <optional>
#include <algorithm>
#include <QDate>
#include "AlertPanel.h"
#include "AppDelegate.h"
#include "AlertView.h"
#include "FullFileSystem.h"
#include "HomeFile.h"
#include "Animation.h"
#include "Button.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "OutsideStandInPage.h"
#include "QXBuyViewController.h"
#include "QXBuyWapViewController.h"
#include "QXConsBillViewController.h"
#include "QXPurchasePages.h"
#include "PurchaseService.h"
#include "QXOpenWalletPayments.h"
#include "QXPageHub.h"
#include "TextField.h"
#include "Touch.h"
#include "UserDefaults.h"
#include "ViewFrame.h"
#include "WalletPurchaseTestSupport.h"
#include "WalletService.h"
#include "WalvexAccountPages.h"
#include "WalvexLoadingView.h"
#include "WalvexPayment.h"
#include "WalvexUserEntity.h"
#include "Window.h"

namespace {

class WalletRoad : public WalletPurchaseTest {
public:
    enum class Method { Balance, Quick, Card };
    enum class Loss { Closed, Late }; // the service acts, then closes without reply, or answers too late

protected:
    void SetUp() override {
        WalletPurchaseTest::SetUp();
        // What start-up adds besides: the module's account screens.
        QXPageHub hub;
        WalvexAccountPages::registerPages(hub);
        pf::NotificationCenter::defaultCenter().addObserver(&listener, QStringLiteral("payStatus"),
                                                            [this](const pf::Notification& n) {
                                                                payStatus << n.userInfo.value("payResult").toString();
                                                            });
    }
    void TearDown() override {
        // One charge per order whatever was tapped, and (unless a test asks for it) no
        // screen ever asked the service for a second one.
        EXPECT_LE(wallet->mostChargesOfAnyOrder(), 1);
        // The ledger: no utility purchase was charged twice.
        QStringList purchasesPaid;
        for (const auto& charge : wallet->ledger()) purchasesPaid << charge.purchaseOrder;
        EXPECT_EQ(purchasesPaid.removeDuplicates(), 0) << purchasesPaid.join(',').toStdString();
        EXPECT_EQ(wallet->repeatedPayments(), repeatsExpected);
        WalletPurchaseTest::TearDown();
    }

    // From the purchase page to the wallet's pay-method chooser, for `yuan`.
    void openWallet(const QString& yuan = QStringLiteral("20")) {
        open<QXBuyViewController>(QXBuyViewController::kIdentifier);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(ui::tap(QStringLiteral("btnBeginBuy")));
        ASSERT_TRUE(runUntil([] { return qobject_cast<QXBuyWapViewController*>(rootPage()) != nullptr; }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(ui::tap(QXBuyWapViewController::kWalletTag));
        ASSERT_TRUE(settle());
        typeAmount(yuan);
        ASSERT_TRUE(ui::tap(QStringLiteral("btnPay")));
        ASSERT_TRUE(settle());
        settleWallet();
        ASSERT_EQ(topClass(), "nonassociationMainViewController") << alertsText().toStdString();
        wallet->clearReceived();
    }

    // Two taps of one finger on the spot of `view`, the second before anything settled: it
    // lands on whatever covers that spot by then. The first sends a request, so by then the
    // loading overlay must cover the whole window, on top of the presented wallet.
    void doubleTap(QWidget* view) {
        ASSERT_TRUE(view);
        QWidget* window = view->window();
        const QPointF spot = view->mapTo(window, QRectF(view->rect()).center());
        ASSERT_TRUE(ui::tap(view));
        WalvexLoadingView* overlay = WalvexLoadingView::shareLoadingView();
        QWidget* hit = window->childAt(spot.toPoint());
        EXPECT_TRUE(overlay->isShown() && hit && (hit == overlay || overlay->isAncestorOf(hit)))
            << "the second tap reaches " << (hit ? hit->objectName().toStdString() : "nothing");
        EXPECT_EQ(pf::frame(overlay), QRectF(QPointF(0, 0), QSizeF(window->size())));
        pf::Touch::tapAt(window, spot);
    }
    // Button INDEX of the topmost alert as drawn, and the spot of a view in its window.
    static QWidget* alertButton(int index) {
        pf::AlertPanel* panel = pf::AlertPanel::panelFor(pf::AlertView::topmost());
        return panel ? panel->findChild<QWidget*>(QStringLiteral("_pf_alertButton%1").arg(index)) : nullptr;
    }
    static QPointF spotOf(QWidget* view) {
        EXPECT_TRUE(view);
        return view ? view->mapTo(view->window(), QRectF(view->rect()).center()) : QPointF();
    }
    int sent(const char* operation) const {
        return int(std::count_if(wallet->received().begin(), wallet->received().end(),
                                 [operation](const sd::WalletService::Received& r) { return r.operation == operation; }));
    }

    // The navigation bar as the customer sees it: shown, with these texts among its views.
    void expectBar(const QStringList& texts) {
        ASSERT_TRUE(module());
        pf::NavigationBar* bar = module()->navigationBar();
        ASSERT_TRUE(!module()->isNavigationBarHidden() && pf::isShown(bar)) << topClass();
        QStringList shown;
        for (QWidget* v : bar->findChildren<QWidget*>())
            if (pf::isShown(v) && !ui::text(v).isEmpty()) shown << ui::text(v);
        for (const QString& t : texts) EXPECT_TRUE(shown.contains(t)) << t.toStdString() << " not in " << shown.join(',').toStdString();
        EXPECT_TRUE(backButton()) << "no way back from " << topClass();
        expectBarArrow(qobject_cast<pf::Button*>(backButton()));
    }
    // A back arrow drawn as the application's bars draw theirs (their chevron, at their
    // margin from the screen's edge), in a corner at least 44 points wide and high.
    void expectBarArrow(pf::Button* back) {
        ASSERT_TRUE(back) << topClass();
        const QSizeF chevron = module()->navigationBar()->backButton()->currentImage().deviceIndependentSize();
        EXPECT_EQ(back->currentImage().deviceIndependentSize(), chevron) << topClass();
        EXPECT_GE(pf::width(back), 44) << topClass();
        EXPECT_GE(pf::height(back), 44) << topClass();
        EXPECT_EQ(back->mapTo(back->window(), back->imageRect().topLeft()).x(), 8) << topClass();
    }
    QWidget* backButton() const {
        if (!module()) return nullptr;
        for (auto* v : module()->navigationBar()->findChildren<QWidget*>(QStringLiteral("walletBack")))
            if (pf::isShown(v) && pf::Touch::whyUntouchable(v).isEmpty()) return v;
        return nullptr;
    }
    void back() {
        QWidget* button = backButton();
        ASSERT_TRUE(button) << topClass();
        ASSERT_TRUE(ui::tap(button));
        settleWallet();
    }
    void signIn() {
        ASSERT_TRUE(typeOnTop("phoneNum", QString::fromLatin1(sd::WalletService::kDemoPhone)));
        ASSERT_TRUE(typeOnTop("_passfield", QString::fromLatin1(sd::WalletService::kDemoLoginPassword)));
        doubleTap(onTop("loginBtn"));
        settleWallet();
        EXPECT_EQ(sent("othermob/querydata"), 1);
        EXPECT_EQ(sent("hxuserinfomob/logpwdlogin"), 1);
        ASSERT_EQ(topClass(), "NonassocialPayMainViewController") << alertsText().toStdString();
        EXPECT_EQ(module()->viewControllers().size(), 3) << "one pay screen over the login";
    }
    // On the pay screen with a method chosen: confirm, pay password, code, 确定 — each
    // sending control tapped twice.
    void confirmAndPay() {
        wallet->clearReceived();
        doubleTap(onTop("tureBtn"));
        settleWallet();
        EXPECT_EQ(sent("othermob/querydata"), 1);
        EXPECT_EQ(top()->view()->findChildren<QWidget*>(QStringLiteral("WalvexCustomAlertView")).size(), 1);
        ASSERT_TRUE(typeOnTop("password", QString::fromLatin1(sd::WalletService::kDemoPayPassword)));
        doubleTap(onTop("capBtn"));
        settleWallet();
        EXPECT_EQ(sent("phonecodemob/sendphonecode"), 1);
        ASSERT_EQ(ui::alerts(), QStringList{"校验码发送成功，请在1分钟内输入||确定"});
        pressAlert(0);
        ASSERT_TRUE(typeOnTop("captcha", QString::fromLatin1(sd::WalletService::kSmsCode)));
        doubleTap(onTop("alertConfirm"));
        settleWallet();
    }
    // The result screen closes the module; the purchase page has heard of the payment and
    // starts no second order.
    void expectPurchaseDone() {
        advance(5);
        settleWallet();
        EXPECT_EQ(module(), nullptr);
        EXPECT_EQ(payStatus, QStringList{"succeed"});
        EXPECT_EQ(ui::text(QStringLiteral("successText")), QStringLiteral("澜易付购电成功"));
        EXPECT_FALSE(ui::find<pf::Button>(QStringLiteral("btnPay"))->isEnabled());
    }
    QList<QWidget*> shownRows(const char* className) const {
        QList<QWidget*> rows;
        for (QWidget* w : top()->view()->findChildren<QWidget*>())
            if (w->inherits(className) && pf::isShown(w)) rows << w;
        std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) {
            return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
        });
        return rows;
    }
    // From the chooser: 银行卡支付, the debit bank of the first row, the form filled.
    void openDebitForm() {
        ASSERT_TRUE(tapOnTop("bankPayRow"));
        ASSERT_TRUE(tapOnTop("tureBtn"));
        ASSERT_EQ(topClass(), "WalvexBankListViewController");
        const QList<QWidget*> banks = shownRows("ShowBankNameTableViewCell");
        ASSERT_FALSE(banks.isEmpty());
        ASSERT_TRUE(ui::tap(banks.first()));
        settleWallet();
        ASSERT_EQ(topClass(), "WalvexAddDebitCardController");
    }
    void fillDebitForm() {
        ASSERT_TRUE(typeOnTop("cardNo", QStringLiteral("6222020000000000001")));
        ASSERT_TRUE(typeOnTop("name", QString::fromUtf8(sd::WalletService::kDemoName)));
        qobject_cast<pf::TextField*>(onTop("IDNum"))->clear();
        ASSERT_TRUE(typeOnTop("IDNum", QString::fromLatin1(sd::WalletService::kDemoCertNo)));
        ASSERT_TRUE(typeOnTop("phoneNum", QStringLiteral("13900139000")));
    }
    // The keyboard toolbar's "完成" of the screen on top.
    void closeKeyboard() {
        ASSERT_TRUE(ui::tap("keyboardToolbarDone")) << "no toolbar while a field edits";
        runUntilIdle();
    }

    static const char* operationOf(Method m) {
        return m == Method::Balance ? "consumemob/orderpay" : m == Method::Quick ? "consumemob/quickpay"
                                                                                : "consumemob/bankcardpay";
    }
    // From the chooser to the last tap before the payment leaves.
    void prepare(Method m) {
        if (m == Method::Card) {
            openDebitForm();
            fillDebitForm();
            ASSERT_TRUE(tapOnTop("captBtn"));
            pressAlert(0);
            ASSERT_TRUE(typeOnTop("SMSNum", QString::fromLatin1(sd::WalletService::kSmsCode)));
            closeKeyboard();
            return;
        }
        ASSERT_TRUE(tapOnTop("walletPayRow"));
        ASSERT_TRUE(tapOnTop("tureBtn"));
        signIn();
        if (m == Method::Balance) {
            ASSERT_TRUE(tapOnTop("selectedBtn"));
        } else {
            ASSERT_TRUE(tapOnTop("sectionView"));
            const QList<QWidget*> cards = shownRows("WalvexPayCardCell");
            ASSERT_FALSE(cards.isEmpty());
            ASSERT_TRUE(ui::tap(cards.first()));
            settleWallet();
        }
        ASSERT_TRUE(tapOnTop("tureBtn"));
        ASSERT_TRUE(typeOnTop("password", QString::fromLatin1(sd::WalletService::kDemoPayPassword)));
        ASSERT_TRUE(tapOnTop("capBtn"));
        pressAlert(0);
        ASSERT_TRUE(typeOnTop("captcha", QString::fromLatin1(sd::WalletService::kSmsCode)));
    }
    // The payment goes, the service charges, and its answer is lost: the customer reads
    // that the outcome is open, and the host hears "pending".
    void submitLosingTheAnswer(Method m, Loss loss) {
        const QString order = WalvexUserEntity::Instance().ordNo;
        const QString op = QString::fromLatin1(operationOf(m));
        const qsizetype charged = wallet->ledger().size();
        // A late answer is held until the time-out has passed on the clock: one late by real
        // time could still come first on a slow machine.
        if (loss == Loss::Closed) wallet->setFault(op, sd::WalletService::Fault::ActThenDrop, 1);
        else service->hold("POST", QString::fromLatin1(sd::WalletService::kRestPrefix) + op + ".dom", 1);
        ASSERT_TRUE(ui::tap(onTop(m == Method::Card ? "submitBtn" : "alertConfirm")));
        ASSERT_TRUE(waitUntil([&] { return wallet->chargesOf(order) == 1; }));
        if (loss == Loss::Late) {
            advance(60);
            service->releaseAll();
        }
        settleWallet();
        EXPECT_EQ(ui::alerts(), QStringList{"支付结果待确认，请勿重复支付||确定"});
        pressAlert(0);
        EXPECT_EQ(payStatus, QStringList{"pending"});
        EXPECT_EQ(wallet->ledger().size(), charged + 1);
    }
    // Out of the wallet the way back a customer finds from the screen the payment left.
    void leaveWallet(Method m) {
        if (m == Method::Card) {
            back();
            back();
        } else {
            ASSERT_TRUE(tapOnTop("alertCancel"));
            ASSERT_TRUE(tapOnTop("otherBtn"));
        }
        ASSERT_EQ(topClass(), "nonassociationMainViewController");
        ASSERT_TRUE(tapOnTop("backBtn"));
    }
    // 开始支付 with the animations a customer sees, and the orders made so far; the wallet's
    // requests are counted from now.
    std::pair<QWidget*, int> startPayAnimated() {
        pf::Animation::setEnabled(true);
        wallet->clearReceived();
        return {ui::find(QStringLiteral("btnPay")), int(purchases->orders().size())};
    }
    // A balance payment whose answer was lost, and the customer back on the purchase page.
    void leaveAnOpenBalancePayment() {
        openWallet();
        prepare(Method::Balance);
        submitLosingTheAnswer(Method::Balance, Loss::Closed);
        leaveWallet(Method::Balance);
    }
    // From the purchase page to the amount panel of the wallet channel, amount typed.
    void openPaymentPage(const QString& yuan = QStringLiteral("20"), int channel = QXBuyWapViewController::kWalletTag) {
        open<QXBuyViewController>(QXBuyViewController::kIdentifier);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(ui::tap(QStringLiteral("btnBeginBuy")));
        ASSERT_TRUE(runUntil([] { return qobject_cast<QXBuyWapViewController*>(rootPage()) != nullptr; }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(ui::tap(channel));
        ASSERT_TRUE(settle());
        typeAmount(yuan);
    }
    // The payment page of customer number `consNo` (one of the demo account's), channel
    // chosen and amount typed.
    void openPaymentPageOf(const QString& consNo, int channel) {
        open<QXBuyWapViewController>(QXBuyWapViewController::kIdentifier,
                                     QStringList{consNo, "994210101", "13800138000", "00", "01", "王建国"});
        ASSERT_TRUE(settle());
        ASSERT_TRUE(ui::tap(channel));
        ASSERT_TRUE(settle());
        typeAmount(QStringLiteral("20"));
    }
    // A purchase of `consNo` paid through the outside payment service, and the question of an
    // open outcome (none when `asked` is false) answered with 仍要支付.
    void payOutside(const QString& consNo, bool asked) {
        openPaymentPageOf(consNo, QXBuyWapViewController::kOutsideTag);
        const int charged = int(purchases->charges().size());
        ASSERT_TRUE(ui::tap(QStringLiteral("btnPay")));
        ASSERT_TRUE(settle());
        if (asked) {
            ASSERT_EQ(ui::alerts().size(), 1) << alertsText().toStdString();
            pressAlert(1);
            ASSERT_TRUE(settle());
        }
        pf::OutsideStandInPage* page = pf::OutsideStandInPage::current();
        ASSERT_TRUE(page) << alertsText().toStdString();
        ASSERT_TRUE(page->choose(QStringLiteral("9000")));
        runUntilIdle();
        ASSERT_TRUE(settle());
        ASSERT_EQ(int(purchases->charges().size()), charged + 1) << "the purchase succeeded";
    }
    // The other demo customer number than the one the purchase page opens with.
    QString otherNumber() const {
        return purchases->orders().last().consNo == kPostpaid ? kCardMeter : kPostpaid;
    }
    // Back on the purchase page with the outcome open: the page says so, and 开始支付 —
    // tapped twice before anything settles — asks first; only "仍要支付" makes a new order.
    void expectPurchasePageHoldsTheOpenOutcome(int charged = 1) {
        settleWallet();
        ASSERT_EQ(module(), nullptr);
        ASSERT_TRUE(qobject_cast<QXBuyWapViewController*>(rootPage()));
        QWidget* notice = ui::find(QStringLiteral("lbOpenOutcome"));
        ASSERT_TRUE(notice);
        EXPECT_TRUE(pf::isShown(notice));
        const QString shown = ui::text(notice);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("支付结果待确认，请勿重复支付"))) << shown.toStdString();
        const int orders = int(purchases->orders().size());
        const QString ask = QStringLiteral("提示信息|") + QString::fromUtf8(QXBuyWapViewController::kPayAgainQuestion) +
                            QStringLiteral("|取消,仍要支付");
        QWidget* pay = ui::find(QStringLiteral("btnPay"));
        ASSERT_TRUE(pay);
        const QPointF spot = pay->mapTo(pay->window(), QRectF(pay->rect()).center());
        pf::Touch::tapAt(pay->window(), spot);
        pf::Touch::tapAt(pay->window(), spot);
        ASSERT_TRUE(settle());
        EXPECT_EQ(ui::alerts(), QStringList{ask});
        pressAlert(0);
        ASSERT_TRUE(settle());
        EXPECT_EQ(int(purchases->orders().size()), orders) << "no order without the confirmation";
        EXPECT_EQ(module(), nullptr);
        EXPECT_EQ(ui::text(notice), shown);

        ASSERT_TRUE(ui::tap(pay));
        ASSERT_TRUE(settle());
        ASSERT_EQ(ui::alerts(), QStringList{ask});
        pressAlert(1);
        ASSERT_TRUE(settle());
        settleWallet();
        ASSERT_EQ(int(purchases->orders().size()), orders + 1);
        // The text said where to look: that customer number's payment records.
        const QString consNo = purchases->orders().last().consNo;
        EXPECT_EQ(shown, QXBuyWapViewController::openOutcomeText(consNo));
        EXPECT_TRUE(shown.contains(consNo + QStringLiteral("的缴费记录")));
        EXPECT_EQ(topClass(), "nonassociationMainViewController");
        EXPECT_EQ(wallet->ledger().size(), charged) << "one charge for the purchase";
    }

    // From the purchase page, a purchase through the bank card or the outside payment service,
    // whose stand-in answers `code`; with the open outcome, after "仍要支付".
    void payThrough(int channel, const QString& code) {
        openPaymentPage(QStringLiteral("20"), channel);
        ASSERT_TRUE(ui::tap(QStringLiteral("btnPay")));
        ASSERT_TRUE(settle());
        ASSERT_EQ(ui::alerts().size(), 1) << alertsText().toStdString();
        ASSERT_TRUE(ui::alerts().first().contains(QString::fromUtf8(QXBuyWapViewController::kPayAgainQuestion)));
        pressAlert(1);
        ASSERT_TRUE(settle());
        if (!ui::alerts().isEmpty()) pressAlert(1); // the bank card's notice: go on
        ASSERT_TRUE(settle());
        pf::OutsideStandInPage* page = pf::OutsideStandInPage::current();
        ASSERT_TRUE(page) << alertsText().toStdString();
        ASSERT_TRUE(page->choose(code));
        runUntilIdle();
        ASSERT_TRUE(settle());
        QStringList charged = purchases->charges();
        EXPECT_EQ(charged.removeDuplicates(), 0) << "a utility order charged twice";
    }
    // After a new start, the payment page of the wallet channel warns of nothing and a new
    // order starts without a question.
    void expectNothingOpenAfterARestart() {
        killAndRestartApplication();
        openPaymentPage();
        EXPECT_EQ(ui::text(QStringLiteral("lbOpenOutcome")), QString());
        ASSERT_TRUE(ui::tap(QStringLiteral("btnPay")));
        ASSERT_TRUE(settle());
        settleWallet();
        EXPECT_EQ(ui::alerts(), QStringList());
        EXPECT_EQ(topClass(), "nonassociationMainViewController");
    }

    // Out of the wallet after a payment that charged nothing: the purchase page, also after a
    // new start, warns of nothing.
    void leaveWithNothingOpen() {
        leaveWallet(Method::Balance);
        settleWallet();
        EXPECT_EQ(ui::text(QStringLiteral("lbOpenOutcome")), QString());
        expectNothingOpenAfterARestart();
        EXPECT_TRUE(wallet->ledger().isEmpty());
    }

    // The prepared payment goes and the service refuses it in `words`: nothing is charged, and
    // the mark it made before it left is taken back.
    void payRefused(Method m, const QString& words) {
        const QString order = WalvexUserEntity::Instance().ordNo;
        wallet->setFailure(QString::fromLatin1(operationOf(m)), QStringLiteral("MCA10014"), words);
        ASSERT_TRUE(tapOnTop(m == Method::Card ? "submitBtn" : "alertConfirm"));
        EXPECT_EQ(ui::alerts(), QStringList{words + "||确定"});
        pressAlert(0);
        EXPECT_EQ(wallet->chargesOf(order), 0);
        EXPECT_FALSE(WalvexPayment::instance().isOpen(order));
    }
    // From the purchase page, a payment that leaves and is charged; its answer never comes.
    // When the service takes the request, the home's file already holds the open mark.
    void payWithoutAnswer(Method m) {
        openWallet();
        prepare(m);
        const QString order = WalvexUserEntity::Instance().ordNo;
        const QString op = QString::fromLatin1(operationOf(m));
        wallet->setFault(op, sd::WalletService::Fault::Hold, 1);
        std::optional<bool> markedBeforeTaken;
        QObject hook;
        QObject::connect(service.get(), &sd::ServiceDouble::requestReceived, &hook, [&](const sd::Request& r) {
            if (r.path.contains(op) && !markedBeforeTaken) markedBeforeTaken = markedOnDisk(order);
        });
        ASSERT_TRUE(ui::tap(onTop(m == Method::Card ? "submitBtn" : "alertConfirm")));
        ASSERT_TRUE(waitUntil([&] { return wallet->chargesOf(order) == 1; }));
        EXPECT_EQ(markedBeforeTaken, std::optional<bool>(true)) << "the payment left before its mark was written down";
    }
    // Whether the user defaults file, as it stands on disk, marks `order` open for the host
    // and for the wallet.
    static bool markedOnDisk(const QString& order) {
        // Read as it lies, leaving it in place whatever it holds.
        QFile file(pf::UserDefaults::standard().filePath());
        if (!file.open(QIODevice::ReadOnly)) return false;
        QDataStream in(file.readAll());
        in.setVersion(QDataStream::Qt_6_4);
        quint32 magic = 0;
        QVariantMap values;
        in >> magic >> values;
        bool host = false;
        for (const QVariant& orders : values.value(QXOpenWalletPayments::kDefaultsKey).toMap())
            host = host || orders.toStringList().contains(order);
        return host && values.value(WalvexPayment::kDefaultsKey).toStringList().contains(order);
    }

    QObject listener;
    QStringList payStatus;
    int repeatsExpected = 0;
};

} // namespace

TEST_F(WalletRoad, BalancePaymentSendsOneRequestPerTapAndPaysOnce) {
    openWallet();
    ASSERT_TRUE(tapOnTop("walletPayRow"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    ASSERT_EQ(topClass(), "WalvexLoginController");
    signIn();
    ASSERT_TRUE(tapOnTop("selectedBtn"));
    confirmAndPay();
    EXPECT_EQ(sent("consumemob/orderpay"), 1);
    ASSERT_EQ(topClass(), "WalvexPaySucceedController") << alertsText().toStdString();
    EXPECT_EQ(ui::text(onTop("headline")), QStringLiteral("支付成功"));
    EXPECT_EQ(ui::alerts(), QStringList()) << "no refusal of a second payment over the result";
    const QString order = WalvexUserEntity::Instance().ordNo;
    EXPECT_EQ(wallet->chargesOf(order), 1);
    EXPECT_EQ(wallet->balanceFen(sd::WalletService::kDemoPhone), sd::WalletService::kDemoBalanceFen - 2000);
    expectPurchaseDone();
}

// The customer number's payment records (缴费记录), where the open-outcome text sends the
// customer, list the wallet purchase once it is charged.
TEST_F(WalletRoad, ThePaymentRecordsListAWalletPurchase) {
    openWallet();
    prepare(Method::Balance);
    ASSERT_TRUE(tapOnTop("alertConfirm"));
    ASSERT_EQ(topClass(), "WalvexPaySucceedController") << alertsText().toStdString();
    expectPurchaseDone();
    const QString consNo = purchases->orders().last().consNo;
    AppDelegate::App()->RecordConsno(consNo, QStringLiteral("王建国"), QString());
    QXPurchasePages::registerPages(AppDelegate::App()->hub()); // as start-up does
    auto* records = open<QXConsBillViewController>(QXConsBillViewController::kIdentifier);
    ASSERT_TRUE(records);
    ASSERT_TRUE(settle());
    ASSERT_FALSE(records->payArray().isEmpty());
    const QXConsBillDetail& newest = records->payArray().first();
    EXPECT_EQ(newest.cons_no(), consNo);
    EXPECT_EQ(newest.rcv_amt(), "20.00");
    EXPECT_EQ(newest.charge_date().left(8), clock().now().date().toString("yyyyMMdd"));
    int listed = 0;
    for (const QXConsBillDetail& d : records->payArray()) listed += d.charge_date() == newest.charge_date() ? 1 : 0;
    EXPECT_EQ(listed, 1) << "listed once";
}

TEST_F(WalletRoad, QuickCardPaymentSendsOneRequestPerTapAndPaysOnce) {
    openWallet();
    ASSERT_TRUE(tapOnTop("walletPayRow"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    signIn();
    ASSERT_TRUE(tapOnTop("sectionView"));
    const QList<QWidget*> cards = shownRows("WalvexPayCardCell");
    ASSERT_FALSE(cards.isEmpty());
    ASSERT_TRUE(ui::tap(cards.first()));
    settleWallet();
    confirmAndPay();
    EXPECT_EQ(sent("consumemob/quickpay"), 1);
    ASSERT_EQ(topClass(), "WalvexPaySucceedController") << alertsText().toStdString();
    EXPECT_EQ(wallet->chargesOf(WalvexUserEntity::Instance().ordNo), 1);
    EXPECT_EQ(wallet->balanceFen(sd::WalletService::kDemoPhone), sd::WalletService::kDemoBalanceFen);
    expectPurchaseDone();
}

TEST_F(WalletRoad, BankCardPaymentWithANewCardSendsOneRequestPerTapAndPaysOnce) {
    openWallet();
    ASSERT_TRUE(tapOnTop("bankPayRow"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    ASSERT_EQ(topClass(), "WalvexBankListViewController");
    expectBar({QStringLiteral("银行卡支付")});
    EXPECT_EQ(sent("cardlistmob/querybanklist"), 1);

    // A fast switch of the segments: the second touch meets the overlay, and the list shown
    // is the one of the segment that shows selected.
    doubleTap(onTop("segment1"));
    settleWallet();
    EXPECT_EQ(sent("cardlistmob/querybanklist"), 2);
    EXPECT_TRUE(qobject_cast<pf::Button*>(onTop("segment1"))->isSelected());
    ASSERT_FALSE(shownRows("ShowBankNameTableViewCell").isEmpty());
    ASSERT_TRUE(ui::tap(shownRows("ShowBankNameTableViewCell").first()));
    settleWallet();
    EXPECT_EQ(topClass(), "WalvexAddCreditCardController");
    back();
    ASSERT_TRUE(tapOnTop("segment0"));
    ASSERT_TRUE(ui::tap(shownRows("ShowBankNameTableViewCell").first()));
    settleWallet();
    ASSERT_EQ(topClass(), "WalvexAddDebitCardController");
    expectBar({QStringLiteral("储蓄卡支付")});

    fillDebitForm();
    wallet->clearReceived();
    doubleTap(onTop("captBtn"));
    settleWallet();
    EXPECT_EQ(sent("phonecodemob/sendphonecodeNoSession"), 1);
    ASSERT_EQ(ui::alerts().size(), 1) << alertsText().toStdString();
    pressAlert(0);
    ASSERT_TRUE(typeOnTop("SMSNum", QString::fromLatin1(sd::WalletService::kSmsCode)));
    // "完成" closes the keyboard and leaves the submit button where a finger reaches it.
    closeKeyboard();
    EXPECT_FALSE(qobject_cast<pf::TextField*>(onTop("SMSNum"))->isFirstResponder());
    EXPECT_EQ(pf::Touch::whyUntouchable(onTop("submitBtn")), QString());
    doubleTap(onTop("submitBtn"));
    settleWallet();
    EXPECT_EQ(sent("consumemob/bankcardpay"), 1);
    ASSERT_EQ(topClass(), "WalvexPaySucceedController") << alertsText().toStdString();
    EXPECT_EQ(wallet->chargesOf(WalvexUserEntity::Instance().ordNo), 1);
    expectPurchaseDone();
}

TEST_F(WalletRoad, EveryWalletScreenHasItsBarAndAWayBack) {
    openWallet();
    ASSERT_TRUE(tapOnTop("walletPayRow"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    ASSERT_EQ(topClass(), "WalvexLoginController");
    expectBar({QStringLiteral("登 录"), QStringLiteral("注册")});

    // A customer without a wallet account registers from here.
    QWidget* signUp = module()->navigationBar()->findChild<QWidget*>(QStringLiteral("signInItem"));
    ASSERT_TRUE(signUp);
    ASSERT_TRUE(ui::tap(signUp));
    settleWallet();
    EXPECT_EQ(topClass(), "WalvexRegisterViewController");
    expectBar({});
    back();
    EXPECT_EQ(topClass(), "WalvexLoginController");
    expectBar({QStringLiteral("登 录"), QStringLiteral("注册")});

    ASSERT_TRUE(tapOnTop("findPasswordBtn"));
    EXPECT_EQ(topClass(), "WalvexForgetPasswordViewController");
    expectBar({});
    back();
    EXPECT_EQ(topClass(), "WalvexLoginController");
    back();
    EXPECT_EQ(topClass(), "nonassociationMainViewController");
    EXPECT_TRUE(module()->isNavigationBarHidden());

    openDebitForm();
    expectBar({QStringLiteral("储蓄卡支付")});
    back();
    EXPECT_EQ(topClass(), "WalvexBankListViewController");
    expectBar({QStringLiteral("银行卡支付")});
    back();
    EXPECT_EQ(topClass(), "nonassociationMainViewController");

    // Back from the chooser leaves the wallet: the payment screen, nothing paid or told.
    expectBarArrow(qobject_cast<pf::Button*>(onTop("backBtn")));
    ASSERT_TRUE(tapOnTop("backBtn"));
    settleWallet();
    EXPECT_EQ(module(), nullptr);
    EXPECT_TRUE(qobject_cast<QXBuyWapViewController*>(rootPage()));
    EXPECT_TRUE(pf::isShown(rootPage()->view()));
    EXPECT_TRUE(ui::find<pf::Button>(QStringLiteral("btnPay"))->isEnabled());
    EXPECT_EQ(payStatus, QStringList());
    EXPECT_EQ(sent("consumemob/bankcardpay") + sent("consumemob/orderpay"), 0);
}

// The code buttons of registration and of the forgotten password, reached from the login of
// a purchase: one request and one notice for a double tap.
TEST_F(WalletRoad, CodeButtonsOfTheAccountScreensSendOneRequestPerDoubleTap) {
    openWallet();
    ASSERT_TRUE(tapOnTop("walletPayRow"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    struct Case {
        const char* opener;  // in the bar, or on the login screen
        const char* screen;
        const char* phone;
        const char* button;
        const char* notice;
    } cases[] = {
        {"signInItem", "WalvexRegisterViewController", "13900000001", "countDown", "短信已发送，请注意查收||确定"},
        {"findPasswordBtn", "WalvexForgetPasswordViewController", sd::WalletService::kDemoPhone, "_verifyMessage",
         "短信校验码已发送，请查收||确定"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(topClass(), "WalvexLoginController");
        QWidget* opener = ui::find(QString::fromLatin1(c.opener), module()->view());
        ASSERT_TRUE(opener) << c.opener;
        ASSERT_TRUE(ui::tap(opener));
        settleWallet();
        ASSERT_EQ(topClass(), c.screen);
        ASSERT_TRUE(typeOnTop("phoneNumber", QString::fromLatin1(c.phone)));
        wallet->clearReceived();
        doubleTap(onTop(c.button));
        settleWallet();
        EXPECT_EQ(wallet->received().size(), 1) << c.screen;
        EXPECT_EQ(ui::alerts(), QStringList{QString::fromUtf8(c.notice)}) << c.screen;
        pressAlert(0);
        back();
    }
}

// A card payment goes on to its result even when its form left the stack while it ran.
TEST_F(WalletRoad, ACardPaymentReachesItsResultAfterItsFormLeft) {
    openWallet();
    openDebitForm();
    fillDebitForm();
    ASSERT_TRUE(tapOnTop("captBtn"));
    pressAlert(0);
    ASSERT_TRUE(typeOnTop("SMSNum", QString::fromLatin1(sd::WalletService::kSmsCode)));
    closeKeyboard();
    // The answer is held until the form has gone: one late by real time could come first on a
    // slow machine.
    service->hold("POST", QString::fromLatin1(sd::WalletService::kRestPrefix) + "consumemob/bankcardpay.dom", 1);
    ASSERT_TRUE(ui::tap(onTop("submitBtn")));
    ASSERT_TRUE(waitUntil([&] { return service->held() == 1; }));
    ASSERT_EQ(sent("consumemob/bankcardpay"), 1);
    module()->popViewController(false);
    ASSERT_TRUE(awaitApplication()); // all but the held payment
    ASSERT_EQ(topClass(), "WalvexBankListViewController");

    service->releaseAll();
    settleWallet();
    ASSERT_EQ(topClass(), "WalvexPaySucceedController") << alertsText().toStdString();
    EXPECT_EQ(wallet->chargesOf(WalvexUserEntity::Instance().ordNo), 1);
    EXPECT_EQ(payStatus, QStringList{"succeed"});
    expectPurchaseDone();
}

// The service charged, but its answer came after the time-out: the customer is told the
// outcome is open, the host hears "pending", and a repeat the service refuses (in words of
// its own, under a code the application does not know) leaves it open: never "failed",
// never a new order.
TEST_F(WalletRoad, ARefusedRepeatOfAPaymentWhoseAnswerWasLostLeavesTheOutcomeOpen) {
    openWallet();
    prepare(Method::Balance);
    const QString order = WalvexUserEntity::Instance().ordNo;
    submitLosingTheAnswer(Method::Balance, Loss::Late);
    EXPECT_EQ(wallet->chargesOf(order), 1);

    wallet->setRepeatRefusal(QStringLiteral("ZX40417"), QStringLiteral("重复交易，请核实后再试"));
    ASSERT_TRUE(tapOnTop("alertConfirm"));
    repeatsExpected = 1; // the repeat, which the service refuses
    EXPECT_EQ(ui::alerts(), QStringList{"重复交易，请核实后再试||确定"});
    pressAlert(0);
    EXPECT_EQ(topClass(), "NonassocialPayMainViewController");
    EXPECT_EQ(payStatus, QStringList{"pending"});
    EXPECT_EQ(wallet->chargesOf(order), 1);
    leaveWallet(Method::Balance);
    expectPurchasePageHoldsTheOpenOutcome();
}

// After each open outcome, whichever way the wallet is left, the purchase page says so
// and starts no new order without the customer's explicit confirmation.
// The same road for each way of paying and of losing the answer, left by the wallet's way back.
namespace {
std::string openPaymentName(const ::testing::TestParamInfo<std::pair<WalletRoad::Method, WalletRoad::Loss>>& info) {
    static const char* const method[] = {"Balance", "QuickCard", "BankCard"};
    static const char* const loss[] = {"Closed", "AnsweredLate"};
    return std::string(method[int(info.param.first)]) + loss[int(info.param.second)];
}

class OpenPaymentRoad : public WalletRoad,
                        public ::testing::WithParamInterface<std::pair<WalletRoad::Method, WalletRoad::Loss>> {};
} // namespace

TEST_P(OpenPaymentRoad, ReachesThePurchasePage) {
    const auto [method, loss] = GetParam();
    openWallet();
    prepare(method);
    submitLosingTheAnswer(method, loss);
    leaveWallet(method);
    expectPurchasePageHoldsTheOpenOutcome();
}

INSTANTIATE_TEST_SUITE_P(WalletRoad, OpenPaymentRoad,
                         ::testing::Values(std::pair{WalletRoad::Method::Balance, WalletRoad::Loss::Closed},
                                           std::pair{WalletRoad::Method::Card, WalletRoad::Loss::Closed},
                                           std::pair{WalletRoad::Method::Card, WalletRoad::Loss::Late}),
                         openPaymentName);

TEST_F(WalletRoad, AnOpenQuickCardPaymentReachesThePurchasePage) {
    openWallet();
    prepare(Method::Quick);
    submitLosingTheAnswer(Method::Quick, Loss::Late);
    // Another way out: the chooser, the wallet chosen again, its pay screen, and back.
    ASSERT_TRUE(tapOnTop("alertCancel"));
    ASSERT_TRUE(tapOnTop("otherBtn"));
    ASSERT_EQ(topClass(), "nonassociationMainViewController");
    ASSERT_TRUE(tapOnTop("tureBtn"));
    ASSERT_EQ(topClass(), "NonassocialPayMainViewController");
    ASSERT_TRUE(tapOnTop("otherBtn"));
    ASSERT_TRUE(tapOnTop("backBtn"));
    expectPurchasePageHoldsTheOpenOutcome();
}


// The open outcome outlives the page and the application: after a restart the purchase
// page of that customer still says so.
TEST_F(WalletRoad, AnOpenOutcomeSurvivesARestart) {
    leaveAnOpenBalancePayment();
    killAndRestartApplication();
    openPaymentPage();
    expectPurchasePageHoldsTheOpenOutcome();
}

// The application ends (killed, crashed, the phone restarted) while the pay request is out
// and the service has charged: the new start knows, for each way of paying.
namespace {
class KilledMidPayment : public WalletRoad, public ::testing::WithParamInterface<WalletRoad::Method> {};
std::string killedName(const ::testing::TestParamInfo<WalletRoad::Method>& info) {
    static const char* const method[] = {"Balance", "QuickCard", "BankCard"};
    return method[int(info.param)];
}
} // namespace

TEST_P(KilledMidPayment, ThePaymentIsOpenAfterTheNewStart) {
    payWithoutAnswer(GetParam());
    killAndRestartApplication();
    openPaymentPage();
    expectPurchasePageHoldsTheOpenOutcome();
}

INSTANTIATE_TEST_SUITE_P(WalletRoad, KilledMidPayment,
                         ::testing::Values(WalletRoad::Method::Balance, WalletRoad::Method::Quick,
                                           WalletRoad::Method::Card),
                         killedName);

// The application ends while a charged payment is out, and its store is damaged or cannot take
// a write, between the runs or while the payment is out: the new start still holds the
// outcome open (the page says so and asks first), and so does the start after it, with room
// again; the purchase is charged once.
namespace {
struct StoreTrouble {
    const char* name;
    std::function<void(const QString& file)> damage; // after the payment left, before the kill
    bool full = false;                               // the store's file system is full from then on
};

void cut(const QString& file, qint64 size) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(size));
}

const StoreTrouble kStoreTroubles[] = {
    {"Emptied", [](const QString& f) { cut(f, 0); }},
    {"CutInHalf", [](const QString& f) { cut(f, QFileInfo(f).size() / 2); }},
    {"OpenPaymentsKeptAsText",
     [](const QString&) {
         pf::UserDefaults::standard().setObject(QStringLiteral("0101234567"), QXOpenWalletPayments::kDefaultsKey);
     }},
    {"AnOrderListKeptAsANumber",
     [](const QString&) {
         QVariantMap open = pf::UserDefaults::standard().objectForKey(QXOpenWalletPayments::kDefaultsKey).toMap();
         ASSERT_FALSE(open.isEmpty()) << "the mark was written before the payment left";
         for (auto it = open.begin(); it != open.end(); ++it) it.value() = 7;
         pf::UserDefaults::standard().setObject(open, QXOpenWalletPayments::kDefaultsKey);
     }},
    {"Unreadable",
     [](const QString& f) {
         ASSERT_TRUE(QFile::remove(f));
         ASSERT_TRUE(QDir().mkdir(f));
     }},
    {"FullWhileThePaymentIsOut", [](const QString&) {}, true},
    {"EmptiedAndFull", [](const QString& f) { cut(f, 0); }, true},
};

void PrintTo(const StoreTrouble& trouble, std::ostream* os) { *os << trouble.name; }

class KilledWithTroubledStore : public WalletRoad, public ::testing::WithParamInterface<StoreTrouble> {};
} // namespace

TEST_P(KilledWithTroubledStore, ThePaymentStaysOpen) {
    payWithoutAnswer(Method::Balance);
    const QString file = pf::UserDefaults::standard().filePath();
    GetParam().damage(file);
    std::unique_ptr<FullFileSystem> full;
    if (GetParam().full) full = std::make_unique<FullFileSystem>(QFileInfo(file).path());
    killAndRestartApplication();
    openPaymentPage();
    expectPurchasePageHoldsTheOpenOutcome();
    full.reset();
    killAndRestartApplication();
    openPaymentPage();
    expectPurchasePageHoldsTheOpenOutcome();
}

INSTANTIATE_TEST_SUITE_P(WalletRoad, KilledWithTroubledStore, ::testing::ValuesIn(kStoreTroubles),
                         [](const ::testing::TestParamInfo<StoreTrouble>& info) { return std::string(info.param.name); });

// When the open mark cannot be written down the payment does not leave: the customer is told,
// nothing is charged, the store keeps what it held, and the same confirmation pays once the
// mark can be written. The store cannot take it: a folder stands in its place, its file
// system is full, or its file system drops at the flush what it cannot hold, without a word;
// or the disk is full only while the purchase page writes its record (the wallet's own write
// would succeed, and without the page's record the purchase page would forget the payment
// after a kill).
namespace {
enum class Unwritable { FolderInItsPlace, FullFileSystem, DroppedAtTheFlush, OnlyThePagesRecord };
class UnwritableMark : public WalletRoad, public ::testing::WithParamInterface<Unwritable> {};
std::string unwritableName(const ::testing::TestParamInfo<Unwritable>& info) {
    static const char* const names[] = {"FolderInItsPlace", "FullFileSystem", "DroppedAtTheFlush", "OnlyThePagesRecord"};
    return names[int(info.param)];
}
// The disk becomes `disk` when `observer` hears the open mark made (`open`) or taken back.
void onTheMark(QObject* observer, pf::HomeFile::FullDisk disk, bool open = true) {
    pf::NotificationCenter::defaultCenter().addObserver(
        observer, QString::fromLatin1(WalvexPayment::kMarkNotification), [disk, open](const pf::Notification& n) {
            if (n.userInfo.value(QString::fromLatin1(WalvexPayment::kMarkKey)).toBool() == open)
                pf::HomeFile::setFullDiskForTesting(disk);
        });
}
} // namespace

TEST_P(UnwritableMark, APaymentWhoseOpenMarkCannotBeWrittenIsNotSent) {
    // The purchase page observes the mark from 开始支付 on: hooked before it and after it.
    auto beforeThePage = std::make_unique<QObject>();
    auto afterThePage = std::make_unique<QObject>();
    const bool pagesRecord = GetParam() == Unwritable::OnlyThePagesRecord;
    if (pagesRecord) onTheMark(beforeThePage.get(), pf::HomeFile::FullDisk::Refused);
    openWallet();
    if (pagesRecord) onTheMark(afterThePage.get(), pf::HomeFile::FullDisk::No);
    prepare(Method::Balance);
    const QString order = WalvexUserEntity::Instance().ordNo;
    const QString file = pf::UserDefaults::standard().filePath();
    const QByteArray stored = pf::HomeFile::read(file).bytes;
    std::unique_ptr<FullFileSystem> full;
    std::unique_ptr<pf::HomeFile::FullDiskScope> dropping;
    if (GetParam() == Unwritable::FolderInItsPlace) {
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkdir(file)); // nothing can be written in its place
    } else if (GetParam() == Unwritable::FullFileSystem) {
        full = std::make_unique<FullFileSystem>(QFileInfo(file).path());
    } else if (GetParam() == Unwritable::DroppedAtTheFlush) {
        dropping = std::make_unique<pf::HomeFile::FullDiskScope>(pf::HomeFile::FullDisk::Dropped);
    }
    wallet->clearReceived();
    ASSERT_TRUE(tapOnTop("alertConfirm"));
    EXPECT_EQ(sent("consumemob/orderpay"), 0);
    EXPECT_EQ(ui::alerts(), QStringList{"提示|" + QString::fromUtf8(WalvexPayment::kNotRecorded) + "|确定"});
    pressAlert(0);
    EXPECT_EQ(wallet->chargesOf(order), 0);
    EXPECT_EQ(payStatus, QStringList());
    EXPECT_FALSE(WalvexPayment::instance().isOpen(order));
    if (GetParam() != Unwritable::FolderInItsPlace) {
        EXPECT_EQ(pf::HomeFile::read(file).bytes, stored) << "the store keeps what it held";
    }

    if (GetParam() == Unwritable::FolderInItsPlace) {
        ASSERT_TRUE(QDir().rmdir(file));
    }
    full.reset();
    dropping.reset();
    beforeThePage.reset();
    afterThePage.reset();
    ASSERT_TRUE(tapOnTop("alertConfirm"));
    EXPECT_EQ(sent("consumemob/orderpay"), 1);
    ASSERT_EQ(topClass(), "WalvexPaySucceedController") << alertsText().toStdString();
    EXPECT_EQ(wallet->chargesOf(order), 1);
    expectPurchaseDone();
}

INSTANTIATE_TEST_SUITE_P(WalletRoad, UnwritableMark,
                         ::testing::Values(Unwritable::FolderInItsPlace, Unwritable::FullFileSystem,
                                           Unwritable::DroppedAtTheFlush, Unwritable::OnlyThePagesRecord),
                         unwritableName);

// A payment the service refuses charged nothing: the mark it made before it left is taken
// back, and the purchase page, also after a new start, warns of nothing.
TEST_F(WalletRoad, ARefusedPaymentLeavesNothingOpen) {
    openWallet();
    prepare(Method::Balance);
    payRefused(Method::Balance, QStringLiteral("支付密码错误"));
    EXPECT_EQ(payStatus, QStringList());
    leaveWithNothingOpen();
}

// The disk fills between the purchase page's record of the open mark and the wallet's own:
// the payment does not leave, the page's record is taken back as room comes again, and the
// purchase page, also after a new start, warns of nothing.
TEST_F(WalletRoad, APaymentWhoseWalletMarkCannotBeWrittenLeavesNothingOpen) {
    auto beforeThePage = std::make_unique<QObject>();
    onTheMark(beforeThePage.get(), pf::HomeFile::FullDisk::No, false);
    openWallet();
    auto afterThePage = std::make_unique<QObject>();
    onTheMark(afterThePage.get(), pf::HomeFile::FullDisk::Refused);
    prepare(Method::Balance);
    const QString order = WalvexUserEntity::Instance().ordNo;
    wallet->clearReceived();
    ASSERT_TRUE(tapOnTop("alertConfirm"));
    EXPECT_EQ(sent("consumemob/orderpay"), 0);
    EXPECT_EQ(ui::alerts(), QStringList{"提示|" + QString::fromUtf8(WalvexPayment::kNotRecorded) + "|确定"});
    pressAlert(0);
    beforeThePage.reset();
    afterThePage.reset();
    pf::HomeFile::setFullDiskForTesting(pf::HomeFile::FullDisk::No); // whatever the hooks left
    EXPECT_FALSE(WalvexPayment::instance().isOpen(order));
    EXPECT_EQ(payStatus, QStringList());
    leaveWithNothingOpen();
}

// A later purchase of that customer number through another channel ends the open outcome:
// the customer, warned, paid again knowingly, and that number's payment records show both.
namespace {
class LaterPurchase : public WalletRoad, public ::testing::WithParamInterface<std::pair<int, const char*>> {};
} // namespace

TEST_P(LaterPurchase, EndsTheOpenOutcome) {
    const auto [channel, code] = GetParam();
    leaveAnOpenBalancePayment();
    settleWallet();
    payThrough(channel, QString::fromLatin1(code));
    expectNothingOpenAfterARestart();
}

INSTANTIATE_TEST_SUITE_P(WalletRoad, LaterPurchase,
                         ::testing::Values(std::pair{QXBuyWapViewController::kOutsideTag, "9000"},
                                           std::pair{QXBuyWapViewController::kBankCardTag, "0000"}),
                         [](const auto& info) {
                             return std::string(info.param.first == QXBuyWapViewController::kOutsideTag ? "OutsidePaymentService"
                                                                                                       : "BankCard");
                         });

// An open outcome belongs to its customer number: a purchase of another number that succeeds
// ends nothing of it, and a refused payment of another order of the same number neither.
TEST_F(WalletRoad, AnotherNumbersSuccessLeavesTheOutcomeOpen) {
    leaveAnOpenBalancePayment();
    settleWallet();
    payOutside(otherNumber(), false);
    killAndRestartApplication();
    openPaymentPage();
    expectPurchasePageHoldsTheOpenOutcome();
}

// Two numbers open: the success of one ends its own outcome and leaves the other's open.
TEST_F(WalletRoad, ASuccessOfOneOpenNumberLeavesTheOtherOpen) {
    leaveAnOpenBalancePayment();
    settleWallet();
    const QString first = purchases->orders().last().consNo;
    const QString second = otherNumber();
    openPaymentPageOf(second, QXBuyWapViewController::kWalletTag);
    ASSERT_TRUE(ui::tap(QStringLiteral("btnPay")));
    ASSERT_TRUE(settle());
    settleWallet();
    ASSERT_EQ(topClass(), "nonassociationMainViewController") << alertsText().toStdString();
    payStatus.clear();
    prepare(Method::Card);
    submitLosingTheAnswer(Method::Card, Loss::Closed);
    leaveWallet(Method::Card);
    settleWallet();

    payOutside(first, true);
    killAndRestartApplication();
    openPaymentPageOf(second, QXBuyWapViewController::kWalletTag);
    expectPurchasePageHoldsTheOpenOutcome(2);
}

TEST_F(WalletRoad, ARefusedPaymentOfAnotherOrderLeavesTheOutcomeOpen) {
    leaveAnOpenBalancePayment();
    expectPurchasePageHoldsTheOpenOutcome(); // 仍要支付: a new order of the same number
    prepare(Method::Card);
    payRefused(Method::Card, QStringLiteral("银行卡余额不足"));
    leaveWallet(Method::Card);
    settleWallet();
    EXPECT_TRUE(ui::text(QStringLiteral("lbOpenOutcome")).startsWith(QStringLiteral("支付结果待确认")));
    killAndRestartApplication();
    openPaymentPage();
    expectPurchasePageHoldsTheOpenOutcome();
}

// Two orders of one number open: the service settles the second as failed, and its result
// screen ends that order's outcome only; the first is still open, also after a new start.
TEST_F(WalletRoad, ASettledFailureEndsOnlyItsOwnOrder) {
    leaveAnOpenBalancePayment();
    expectPurchasePageHoldsTheOpenOutcome(); // 仍要支付: a second order of the same number
    prepare(Method::Card);
    const QString second = WalvexUserEntity::Instance().ordNo;
    wallet->setFault(QString::fromLatin1(operationOf(Method::Card)), sd::WalletService::Fault::Drop, 1);
    ASSERT_TRUE(tapOnTop("submitBtn"));
    EXPECT_EQ(ui::alerts(), QStringList{"支付结果待确认，请勿重复支付||确定"});
    pressAlert(0);
    wallet->setPayOutcome(QStringLiteral("03"));
    ASSERT_TRUE(tapOnTop("submitBtn"));
    ASSERT_EQ(topClass(), "WalvexPayFailedViewController") << alertsText().toStdString();
    EXPECT_EQ(payStatus, (QStringList{"pending", "pending", "fail"}));
    EXPECT_EQ(wallet->chargesOf(second), 0);
    killAndRestartApplication();
    openPaymentPage();
    expectPurchasePageHoldsTheOpenOutcome();
}

// User defaults that cannot be read back may have held an open payment: every customer number
// is taken as open (the page says where to look) until a purchase of it succeeds.
TEST_F(WalletRoad, UnreadableUserDefaultsLeaveTheOutcomeOpenUntilAPurchase) {
    {
        QFile file(pf::UserDefaults::standard().filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("QXDF cut short by a crash");
    }
    killAndRestartApplication();
    openPaymentPage();
    expectPurchasePageHoldsTheOpenOutcome(0);
    ASSERT_TRUE(tapOnTop("backBtn"));
    settleWallet();
    payThrough(QXBuyWapViewController::kOutsideTag, QStringLiteral("9000"));
    expectNothingOpenAfterARestart();
}

// The numbers purchased since an unreadable file are no longer taken as open; when the open
// payments are lost a second time (an entry that is not what is kept there), what stood
// there is unknown again, for those numbers too.
TEST_F(WalletRoad, ASecondLossLeavesTheNumbersPurchasedSinceTheFirstOpenAgain) {
    {
        QFile file(pf::UserDefaults::standard().filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("QXDF cut short by a crash");
    }
    killAndRestartApplication();
    payThrough(QXBuyWapViewController::kOutsideTag, QStringLiteral("9000"));
    killAndRestartApplication();
    openPaymentPage();
    ASSERT_EQ(ui::text(QStringLiteral("lbOpenOutcome")), QString()) << "purchased since the loss";

    ASSERT_TRUE(pf::UserDefaults::standard().setObject(QStringLiteral("garbled"),
                                                       QString::fromLatin1(QXOpenWalletPayments::kDefaultsKey)));
    killAndRestartApplication();
    openPaymentPage();
    expectPurchasePageHoldsTheOpenOutcome(0);
}

// With the outcome open and the animations a customer sees, a mouse double click on 开始支付:
// its second press comes 90 to 150 ms later, where 仍要支付 has appeared. The alert is still
// fading in and takes no touch: no order without the question read. Likewise 确定 of an alert
// over 开始支付 tapped twice: the second tap goes nowhere, not through the closing alert.
TEST_F(WalletRoad, TheSecondTapOfADoubleTapLandsNeitherOnAnAppearingAlertNorThroughAClosingOne) {
    leaveAnOpenBalancePayment();
    settleWallet();
    ASSERT_TRUE(ui::text(QStringLiteral("lbOpenOutcome")).startsWith(QStringLiteral("支付结果待确认，请勿重复支付")));
    const auto [pay, orders] = startPayAnimated();
    ASSERT_TRUE(pay);
    QWidget* window = pay->window();
    const QString ask = QStringLiteral("提示信息|") + QString::fromUtf8(QXBuyWapViewController::kPayAgainQuestion) +
                        QStringLiteral("|取消,仍要支付");
    for (const double second : {0.09, 0.15}) {
        SCOPED_TRACE(second);
        ASSERT_TRUE(ui::tap(pay));
        ASSERT_EQ(ui::alerts(), QStringList{ask});
        const QPointF payAnyway = spotOf(alertButton(1));
        advance(second);
        pf::Touch::tapAt(window, payAnyway);
        ASSERT_TRUE(settle());
        EXPECT_EQ(ui::alerts(), QStringList{ask}) << "the second tap answered the question";
        EXPECT_EQ(int(purchases->orders().size()), orders);
        EXPECT_EQ(sent("commonpay/topay"), 0);
        EXPECT_EQ(module(), nullptr);
        ASSERT_TRUE(ui::tap(alertButton(0))); // 取消, once it can be read
        ASSERT_TRUE(settle());
        ASSERT_EQ(ui::alerts(), QStringList());
    }

    qobject_cast<pf::TextField*>(ui::find(QStringLiteral("tfAmount")))->clear();
    ASSERT_TRUE(ui::tap(pay));
    ASSERT_TRUE(settle());
    ASSERT_EQ(ui::alerts(), QStringList{"提示信息|请输入购电金额。|确定"});
    const QPointF ok = spotOf(alertButton(0));
    ASSERT_TRUE(pay->rect().contains(pay->mapFrom(window, ok).toPoint())) << "确定 lies over 开始支付";
    pf::Touch::tapAt(window, ok);
    advance(0.1);
    pf::Touch::tapAt(window, ok);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ui::alerts(), QStringList()) << "the second tap went through the closing alert onto 开始支付";
    EXPECT_EQ(int(purchases->orders().size()), orders);
    EXPECT_EQ(wallet->ledger().size(), 1);
    pf::Animation::setEnabled(false);
}

// A payment whose connection closed before the service acted is open all the same (the
// application cannot tell); the repeat the service then carries out settles it, and the
// purchase page no longer warns.
TEST_F(WalletRoad, ALaterAnswerSettlesTheOpenOutcome) {
    openWallet();
    prepare(Method::Balance);
    const QString order = WalvexUserEntity::Instance().ordNo;
    wallet->setFault(QStringLiteral("consumemob/orderpay"), sd::WalletService::Fault::Drop, 1);
    ASSERT_TRUE(tapOnTop("alertConfirm"));
    EXPECT_EQ(ui::alerts(), QStringList{"支付结果待确认，请勿重复支付||确定"});
    pressAlert(0);
    EXPECT_EQ(wallet->chargesOf(order), 0);
    EXPECT_EQ(payStatus, QStringList{"pending"});

    ASSERT_TRUE(tapOnTop("alertConfirm"));
    ASSERT_EQ(topClass(), "WalvexPaySucceedController") << alertsText().toStdString();
    EXPECT_EQ(wallet->chargesOf(order), 1);
    advance(5);
    settleWallet();
    EXPECT_EQ(module(), nullptr);
    EXPECT_EQ(payStatus, (QStringList{"pending", "succeed"}));
    EXPECT_EQ(ui::text(QStringLiteral("successText")), QStringLiteral("澜易付购电成功"));
    EXPECT_EQ(ui::text(QStringLiteral("lbOpenOutcome")), QString());
    EXPECT_EQ(wallet->ledger().size(), 1);
}

// Two quick taps on 开始支付, with the transitions a customer sees: the second lands while
// the order is being made or while the wallet slides in, and makes no second order.
TEST_F(WalletRoad, TwoQuickTapsOnStartPayMakeOneOrder) {
    openPaymentPage();
    const auto [pay, orders] = startPayAnimated();
    ASSERT_TRUE(pay);
    QWidget* window = pay->window();
    const QPointF spot = pay->mapTo(window, QRectF(pay->rect()).center());
    pf::Touch::tapAt(window, spot);
    pf::Touch::tapAt(window, spot);
    ASSERT_TRUE(runUntil([this] { return module() != nullptr; }));
    pf::Touch::tapAt(window, spot); // while the wallet slides in
    ASSERT_TRUE(settle());
    settleWallet();
    pf::Touch::tapAt(window, spot);
    settleWallet();
    EXPECT_EQ(int(purchases->orders().size()), orders + 1);
    EXPECT_EQ(sent("commonpay/topay"), 1);
    ASSERT_EQ(topClass(), "nonassociationMainViewController");
    EXPECT_EQ(ui::text(onTop("OrderNum")), WalvexUserEntity::Instance().ordNo);
    pf::Animation::setEnabled(false);
}
