/*
 * Tests QXBuyWapViewController, the payment screen. A customer array opens it, a channel button is
 * tapped, an amount is typed and pay is pressed. The tests then check the requests the scripted
 * service received, the alerts shown, the orders, logs and charges kept by the purchase service,
 * and the page shown afterwards. Every helper ends with settle(), so each step starts from an idle
 * screen. Outside and bank-card payments finish through OutsideStandInPage, answered with a status
 * code. The wallet channel goes through QXWalletEntry and a payStatus notification.
 */
#include "AlertView.h"
#include "AppDelegate.h"
#include "Button.h"
#include "CardWritingService.h"
#include "Label.h"
#include "MerchantOrderService.h"
#include "NotificationCenter.h"
#include "OrderSigningService.h"
#include "OutsidePaymentService.h"
#include "OutsideStandInPage.h"
#include "QXVirtualCardReader.h"
#include "PaymentChannelService.h"
#include "PurchaseService.h"
#include "PurchaseTestSupport.h"
#include "QXBuyViewController.h"
#include "QXBuyWapViewController.h"
#include "QXNetRequest.h"
#include "QXRequestDelegate.h"
#include "QXWalletEntry.h"
#include "ServiceCipher.h"
#include "TextField.h"
#include "View.h"

namespace {

const QString kRest = QStringLiteral("/appv2/services/rest/");

class PaymentScreen : public PurchaseTest {
protected:
    // Index 0 is the customer the logs name; index 5 is the name. arrearsCustomer differs from
    // postpaid only at index 4. cardCustomer, a card meter, leads to the write-card panel after
    // success.
    QStringList postpaid() const { return {kPostpaid, "994210101", "13800138000", "00", "01", "王建国"}; }
    QStringList cardCustomer() const { return {kCardMeter, "9942002", "13800138000", "02", "01", "王建国"}; }
    QStringList arrearsCustomer() const { return {kPostpaid, "994210101", "13800138000", "00", "00", "王建国"}; }

    // Clearing after settling drops whatever was requested while the page opened, so orders() and
    // requests() see only the steps that follow.
    QXBuyWapViewController* openWith(const QStringList& array) {
        auto* page = open<QXBuyWapViewController>(QXBuyWapViewController::kIdentifier, array);
        EXPECT_TRUE(settle());
        service->clearRequests();
        return page;
    }
    // Chooses a channel and waits for the amount panel (or an alert).
    void choose(int tag) {
        ASSERT_TRUE(ui::tap(tag));
        ASSERT_TRUE(settle());
    }
    void pay(const QString& amount) {
        typeAmount(amount);
        ASSERT_TRUE(ui::tap(QStringLiteral("btnPay")));
        ASSERT_TRUE(settle());
    }
    bool answerStandIn(const QString& code) {
        pf::OutsideStandInPage* page = pf::OutsideStandInPage::current();
        if (!page) return false;
        const bool chosen = page->choose(code);
        runUntilIdle();
        return chosen && settle();
    }
    pf::Button* payButton() { return ui::find<pf::Button>(QStringLiteral("btnPay")); }
    // Outside and wallet orders are both posted here, so its size counts orders placed.
    QList<sd::Request> orders() const { return service->requestsTo(kRest + "newbusi/alio"); }
};

// The part of a view a customer sees: its rectangle in the window, cut by every ancestor.
QRectF shownPart(const QWidget* view) {
    const QWidget* window = view->window();
    QRectF shown(view->mapTo(window, QPointF(0, 0)), QSizeF(view->size()));
    for (const QWidget* a = view->parentWidget(); a; a = a->parentWidget())
        shown &= QRectF(a->mapTo(window, QPointF(0, 0)), QSizeF(a->size()));
    return shown;
}

// Whether a text in that font shows whole in a box of that width and of `lines` lines.
bool textFits(const QString& text, const QFont& font, const QSizeF& box, int lines) {
    const QFontMetricsF fm(font);
    // The 1e6 height keeps height from limiting the layout, and TextWrapAnywhere breaks inside
    // words so Chinese text wraps. Lines are the height over the line spacing, rounded: 41 over 20
    // gives 2. The half-point slack absorbs rounding.
    const QRectF needed = fm.boundingRect(QRectF(0, 0, box.width(), 1e6), Qt::TextWrapAnywhere, text);
    const int neededLines = qRound(needed.height() / fm.lineSpacing());
    return needed.width() <= box.width() && neededLines <= lines && neededLines * fm.lineSpacing() <= box.height() + 0.5;
}

} // namespace

// On the 320-point screen the channel buttons and the arrears line show whole.
TEST_F(PaymentScreen, ChannelButtonsAndTheArrearsLineShowWhole) {
    // Arrears are kept in fen: 1234567 shows as 12345.67 in the label below.
    purchases->setArrears(kPostpaid, 1234567);
    openWith(arrearsCustomer());
    for (int tag : {QXBuyWapViewController::kWalletTag, QXBuyWapViewController::kBankCardTag,
                    QXBuyWapViewController::kOutsideTag}) {
        auto* button = ui::find<pf::Button>(tag);
        ASSERT_TRUE(button) << tag;
        // Equality with the unclipped rectangle means no ancestor cuts the button off.
        EXPECT_EQ(shownPart(button), QRectF(button->mapTo(button->window(), QPointF(0, 0)), QSizeF(button->size())))
            << tag;
        EXPECT_TRUE(textFits(button->title(), button->font(), button->size(), 1)) << tag;
    }
    choose(QXBuyWapViewController::kOutsideTag);
    auto* owed = ui::find<pf::Label>(QStringLiteral("lbArrears"));
    ASSERT_TRUE(owed);
    EXPECT_EQ(owed->text(), QStringLiteral("您目前已欠费:12345.67元(本次缴费金额需大于当前欠费金额)"));
    EXPECT_EQ(shownPart(owed).size(), QSizeF(owed->size()));
    EXPECT_TRUE(textFits(owed->text(), owed->font(), owed->size(), owed->numberOfLines()));
    // Nothing it covers: the field and the pay button lie below it.
    const double bottom = shownPart(owed).bottom();
    EXPECT_GE(shownPart(ui::find(QStringLiteral("tfAmount"))).top(), bottom);
    EXPECT_GE(shownPart(payButton()).top(), bottom);
}

TEST_F(PaymentScreen, ChannelsTheOrganisationDoesNotAllowIgnoreTouches) {
    // With this organisation allowing only these two channels, the wallet and outside buttons take
    // touches and the bank card button does not.
    sd::setPaymentChannels(*service, QStringLiteral("994210101"), QStringLiteral("LYF|ALIPAY"));
    openWith(postpaid());
    EXPECT_TRUE(pf::isUserInteractionEnabled(ui::find(QXBuyWapViewController::kWalletTag)));
    EXPECT_FALSE(pf::isUserInteractionEnabled(ui::find(QXBuyWapViewController::kBankCardTag)));
    EXPECT_TRUE(pf::isUserInteractionEnabled(ui::find(QXBuyWapViewController::kOutsideTag)));
}

TEST_F(PaymentScreen, ArrearsBelowOneYuanAreNoneAndAnAmountEqualToTheArrearsPasses) {
    // 99 fen counts as no arrears: an alert, an amount field of "0", and the newbusi/q check as
    // the last request.
    purchases->setArrears(kPostpaid, 99);
    openWith(arrearsCustomer());
    choose(QXBuyWapViewController::kOutsideTag);
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|未查找到你的欠费账单！|确定"));
    EXPECT_EQ(ui::text(QStringLiteral("tfAmount")), QStringLiteral("0"));
    const sd::Request* check = service->lastRequest();
    ASSERT_TRUE(check);
    EXPECT_EQ(check->path, kRest + "newbusi/q");
    closeAlerts();

    purchases->setArrears(kPostpaid, 12345);
    openWith(arrearsCustomer());
    choose(QXBuyWapViewController::kOutsideTag);
    EXPECT_EQ(ui::text(QStringLiteral("tfAmount")), QStringLiteral("123.45"));
    EXPECT_EQ(ui::text(QStringLiteral("lbArrears")), QStringLiteral("您目前已欠费:123.45元(本次缴费金额需大于当前欠费金额)"));
    // 123.44 is below the 123.45 arrears, so it is refused before any order is posted. An equal
    // amount passes, with rmb sent in fen as 12345.
    pay(QStringLiteral("123.44"));
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|购电金额必须大于欠费金额，请重新输入！|确定"));
    closeAlerts();
    EXPECT_TRUE(orders().isEmpty());
    pay(QStringLiteral("123.45"));
    ASSERT_EQ(orders().size(), 1);
    EXPECT_EQ(orders().first().header("rmb"), QByteArray("12345"));
}

TEST_F(PaymentScreen, ArrearsReplies) {
    // Each reply is scripted for one request. Empty and unsplittable replies give fixed codes or
    // echo the text. A first field of 1 or 7 fails the check. A first field of 0 with an empty
    // last field fails the arrears query, and any text there is appended. No case opens the amount
    // field.
    const struct { QByteArray reply; const char* alert; } cases[] = {
        {"", "支付宝验证失败(001)"},
        {"oops", "支付宝验证失败,oops"},
        {"1|c|5", "支付宝验证失败(002)"},
        {"0|c||", "查询欠费信息失败"},
        {"0|c||停电", "查询欠费信息失败,停电"},
        {"7|c|0|", "支付宝验证失败,非法验证"},
    };
    openWith(arrearsCustomer());
    for (const auto& c : cases) {
        service->script("POST", kRest + "newbusi/q", c.reply.isEmpty() ? sd::Reply::empty() : sd::Reply::text(c.reply), 1);
        choose(QXBuyWapViewController::kWalletTag);
        EXPECT_EQ(alertsText(), QStringLiteral("提示信息|") + QString::fromUtf8(c.alert) + QStringLiteral("|确定")) << c.reply.constData();
        EXPECT_FALSE(ui::find(QStringLiteral("tfAmount")));
        closeAlerts();
    }
    // The check is signed over organisation, customer and phone with the deployment's salt.
    const sd::Request* check = service->lastRequest();
    ASSERT_TRUE(check);
    EXPECT_EQ(check->header("k"), sd::ServiceCipher::md5Hex(QStringLiteral("994210101%1%2%3")
                                                              .arg(kPostpaid, QStringLiteral("13800138000"), sd::PurchaseService::kSalt)
                                                              .toUtf8())
                                      .toUtf8());
}

TEST_F(PaymentScreen, DoubleChargesAnOrderOnlyOnceAndOnlyForItsCustomerAndAmount) {
    // One 5000-fen order for kPostpaid on the outside channel "0003".
    const QString id = purchases->addOrder(kPostpaid, 5000, QStringLiteral("0003"));
    // Each log's transfer ends before the next starts: a transfer cut off by its owner once the
    // service had it can make the next one on the same connection fail before it leaves.
    struct Ends : QXRequestDelegate {
        int ended = 0;
        void BeginRequest() override {}
        void SuccessRequest(const QByteArray&) override { ++ended; }
        void FailedRequest(const QString&) override { ++ended; }
    };
    // Posts straight to the netbuylog endpoint as user/order/money and waits for the delegate to
    // end. Every post adds exactly one log, whether or not it charges.
    auto log = [&](const QString& order, const QString& money, const QString& user) {
        Ends ends;
        QXNetRequest request;
        request.setDelegate(&ends);
        const qsizetype before = purchases->logs().size();
        request.RequestPostData(QStringLiteral("%1/appv2/services/rest/newbusi/netbuylog/unionpay/%2/%3/%4")
                                    .arg(service->baseUrl(), user, order, money),
                                {}, QStringLiteral("POST"), {{"session_key", sessionKey}});
        EXPECT_TRUE(waitUntil([&] { return ends.ended > 0; }));
        EXPECT_EQ(purchases->logs().size(), before + 1);
    };
    // An "aif" order never charges. An "ais" order with the wrong amount or for another customer
    // does not charge either.
    log("aif" + id, "5000", kPostpaid);
    log("ais" + id, "4999", kPostpaid);
    log("ais" + id, "5000", kCardMeter);
    EXPECT_TRUE(purchases->charges().isEmpty());
    // The first matching "ais" log charges the order. The repeat logs again but charges nothing
    // more, and only one card write is pending.
    log("ais" + id, "5000", kPostpaid);
    log("ais" + id, "5000", kPostpaid);
    EXPECT_EQ(purchases->charges(), QStringList{id});
    EXPECT_EQ(cards->pending(kPostpaid).size(), 1);
}

TEST_F(PaymentScreen, AmountChecks) {
    const struct { const char* typed; const char* alert; } cases[] = {
        {"", "提示信息|请输入购电金额。|确定"},
        {"12.345", "提示信息|请输入购电金额。|确定"},
        {"abc", "提示信息|请输入购电金额。|确定"},
        {"0", "提示信息|购电金额必须大于0|确定"},
        {"0.00", "提示信息|购电金额必须大于0|确定"},
    };
    openWith(postpaid());
    choose(QXBuyWapViewController::kOutsideTag);
    for (const auto& c : cases) {
        // Empty, three-decimal and non-numeric text all give the enter-amount alert; zero in
        // either form gives the greater-than-zero alert; no case posts an order.
        pay(QString::fromUtf8(c.typed));
        EXPECT_EQ(alertsText(), QString::fromUtf8(c.alert)) << c.typed;
        closeAlerts();
    }
    EXPECT_TRUE(orders().isEmpty());
    // The space is ignored: "1 2.5" is read as 12.5 and sent as 1250 fen.
    pay(QStringLiteral("1 2.5"));
    ASSERT_EQ(orders().size(), 1);
    EXPECT_EQ(orders().first().header("rmb"), QByteArray("1250"));
}

TEST_F(PaymentScreen, OutsidePaymentSuccessLogsOnceShowsTheDialogAndLocksPaying) {
    openWith(postpaid());
    choose(QXBuyWapViewController::kOutsideTag);
    pay(QStringLiteral("50"));
    ASSERT_EQ(orders().size(), 1);
    // Outside orders carry channel 0003, and the payment service was called with the purchase
    // scheme.
    EXPECT_EQ(orders().first().header("channel"), QByteArray("0003"));
    ASSERT_TRUE(pf::OutsideStandInPage::current());
    EXPECT_EQ(pf::OutsidePaymentService::defaultService().lastScheme(), sd::PurchaseService::kScheme);
    // Status 9000 logs "ais" with the amount in fen, charges once, shows success and disables pay.
    // A postpaid customer then returns to QXBuyViewController.
    ASSERT_TRUE(answerStandIn(QStringLiteral("9000")));
    ASSERT_EQ(purchases->orders().size(), 1);
    const QString id = purchases->orders().first().id;
    EXPECT_EQ(purchases->logs(), QStringList{kPostpaid + "/ais" + id + "/5000"});
    EXPECT_EQ(purchases->charges(), QStringList{id});
    EXPECT_EQ(ui::text(QStringLiteral("successText")), QStringLiteral("支付宝购电成功"));
    EXPECT_FALSE(payButton()->isEnabled());
    ASSERT_TRUE(ui::tap(QStringLiteral("btnSuccessOk")));
    EXPECT_TRUE(qobject_cast<QXBuyViewController*>(rootPage())); // no card to write
}

TEST_F(PaymentScreen, OutsidePaymentResults) {
    // Only 8000 leaves pay disabled, only 4000 writes an "aif" log, and no status charges.
    const struct { const char* status; const char* alert; const char* logPrefix; bool locked; } cases[] = {
        {"8000", "提示信息|正在处理中|确定", nullptr, true},
        {"4000", "提示信息|订单支付失败|确定", "aif", false},
        {"6001", "提示信息|订单支付失败,用户中途取消|确定", nullptr, false},
        {"6002", "提示信息|订单支付失败,网络连接出错|确定", nullptr, false},
    };
    for (const auto& c : cases) {
        openWith(postpaid());
        const qsizetype logs = purchases->logs().size();
        choose(QXBuyWapViewController::kOutsideTag);
        pay(QStringLiteral("10"));
        ASSERT_TRUE(answerStandIn(QLatin1String(c.status))) << c.status;
        EXPECT_EQ(alertsText(), QString::fromUtf8(c.alert)) << c.status;
        EXPECT_EQ(purchases->logs().size(), logs + (c.logPrefix ? 1 : 0)) << c.status;
        if (c.logPrefix) { EXPECT_TRUE(purchases->logs().last().contains(QStringLiteral("/aif"))) << c.status; }
        EXPECT_EQ(payButton()->isEnabled(), !c.locked) << c.status;
        closeAlerts();
    }
    EXPECT_TRUE(purchases->charges().isEmpty());
}

TEST_F(PaymentScreen, OutsideOrderReplyFailures) {
    const struct { QByteArray reply; const char* alert; } cases[] = {
        {"not xml", "支付宝支付失败(001)"},
        {"<response><x/></response>", "支付宝支付失败(002)"},
        {"<response><merMsgSign/></response>", "支付宝支付失败(003)"},
        {"<response><merMsgSign/><returnCode>9001</returnCode></response>", "支付宝支付失败(9001)"},
    };
    openWith(postpaid());
    choose(QXBuyWapViewController::kOutsideTag);
    for (const auto& c : cases) {
        service->script("POST", kRest + "newbusi/alio", sd::Reply::xml(c.reply), 1);
        pay(QStringLiteral("10"));
        EXPECT_EQ(alertsText(), QStringLiteral("提示信息|") + QString::fromUtf8(c.alert) + QStringLiteral("|确定"));
        closeAlerts();
    }
    EXPECT_FALSE(pf::OutsideStandInPage::current());
}

TEST_F(PaymentScreen, GuestSessionSendsNoPaymentLog) {
    openWith(postpaid());
    choose(QXBuyWapViewController::kOutsideTag);
    // Under either session key no log is written on failure. The last key stays set, so the later
    // success also writes no log yet still shows success.
    for (const char* key : {"passengerlogin", "0123456789"}) {
        AppDelegate::App()->setSessionKey(QLatin1String(key));
        pay(QStringLiteral("10"));
        ASSERT_TRUE(answerStandIn(QStringLiteral("4000"))) << alertsText().toStdString();
        closeAlerts();
    }
    EXPECT_TRUE(purchases->logs().isEmpty());
    pay(QStringLiteral("10"));
    ASSERT_TRUE(answerStandIn(QStringLiteral("9000")));
    EXPECT_TRUE(purchases->logs().isEmpty());
    EXPECT_EQ(ui::text(QStringLiteral("successText")), QStringLiteral("支付宝购电成功"));
}

TEST_F(PaymentScreen, WalletChannelSignsTheOrderAndGoesOnAfterSucceed) {
    QString handed;
    QXWalletEntry::install([&](const QString& flag, const QString& order, pf::ViewController* page) {
        EXPECT_EQ(flag, QStringLiteral("ldt"));
        EXPECT_TRUE(page);
        handed = order;
    });
    openWith(cardCustomer());
    choose(QXBuyWapViewController::kWalletTag);
    pay(QStringLiteral("20"));
    ASSERT_FALSE(handed.isEmpty());
    // Exactly one text reaches the signing service and it names the order. The wallet gets that
    // signature as its last field and the amount in fen, 2000.
    const QStringList signedTexts = sd::OrderSigningService::received(*service);
    ASSERT_EQ(signedTexts.size(), 1);
    ASSERT_EQ(purchases->orders().size(), 1);
    EXPECT_TRUE(signedTexts.first().contains(purchases->orders().first().id));
    EXPECT_TRUE(handed.endsWith(QStringLiteral("&signData=") + sd::OrderSigningService::signatureOf(signedTexts.first())));
    EXPECT_TRUE(handed.contains(QStringLiteral("orderAmount=2000&")));
    // The wallet reports; the double's wallet side charged the order.
    ASSERT_TRUE(purchases->pay(purchases->orders().first().id));
    pf::NotificationCenter::defaultCenter().post(QStringLiteral("payStatus"), {{"payResult", "succeed"}});
    runUntilIdle();
    EXPECT_EQ(ui::text(QStringLiteral("successText")), QStringLiteral("澜易付购电成功"));
    EXPECT_FALSE(payButton()->isEnabled());
    ASSERT_TRUE(ui::tap(QStringLiteral("btnSuccessOk")));
    EXPECT_TRUE(ui::find(QStringLiteral("writeCardPanel"))); // a card meter: the card is written next
    EXPECT_EQ(cards->pending(kCardMeter).size(), 1);
}

TEST_F(PaymentScreen, WalletChannelWithoutTheWalletSaysSo) {
    // With an empty handler the screen alerts, and a later succeed notification shows no success
    // text.
    QXWalletEntry::install({}); // a build without the wallet module
    openWith(postpaid());
    choose(QXBuyWapViewController::kWalletTag);
    pay(QStringLiteral("20"));
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|澜易付钱包暂不可用，请选择其他支付方式。|确定"));
    pf::NotificationCenter::defaultCenter().post(QStringLiteral("payStatus"), {{"payResult", "succeed"}});
    runUntilIdle();
    EXPECT_FALSE(ui::find(QStringLiteral("successText")));
}

TEST_F(PaymentScreen, SigningFailuresNeverStartTheWallet) {
    int started = 0;
    QXWalletEntry::install([&](const QString&, const QString&, pf::ViewController*) { ++started; });
    const QString path = QStringLiteral("/shopmobilepay/rest/consumemob/sign");
    // A 500 status even with SIGNDATA, an empty body, bad JSON, and a missing or empty SIGNDATA
    // each give the untitled network alert and never start the wallet.
    const sd::Reply failures[] = {
        sd::Reply::withStatus(500, "{\"data\":{\"SIGNDATA\":\"x\"}}"),
        sd::Reply::json(""),
        sd::Reply::json("not json"),
        sd::Reply::json("{\"data\":{}}"),
        sd::Reply::json("{\"data\":{\"SIGNDATA\":\"\"}}"),
    };
    openWith(postpaid());
    choose(QXBuyWapViewController::kWalletTag);
    for (const sd::Reply& reply : failures) {
        service->script("POST", path, reply, 1);
        pay(QStringLiteral("20"));
        EXPECT_EQ(alertsText(), QStringLiteral("|网络异常!|确定"));
        closeAlerts();
    }
    EXPECT_EQ(started, 0);
}

TEST_F(PaymentScreen, WalletOrderReplies) {
    openWith(postpaid());
    choose(QXBuyWapViewController::kWalletTag);
    QStringList seventeen;
    for (int i = 0; i < 17; ++i) seventeen << QString::number(i);
    // A returnMsg split into 17 fields gives the merchant-information alert. The shorter replies
    // give fixed codes or the returnCode. No case reaches the signing service.
    const struct { QByteArray reply; const char* alert; } cases[] = {
        {"<<", "澜易付支付失败(001)"},
        {"<response/>", "澜易付支付失败(002)"},
        {"<response><returnMsg/></response>", "澜易付支付失败(003)"},
        {"<response><returnMsg/><returnCode>9001</returnCode></response>", "澜易付支付失败(9001)"},
        {"<response><returnMsg>" + seventeen.join('|').toUtf8() + "</returnMsg></response>", "请求商户信息失败,请稍后再试！"},
    };
    for (const auto& c : cases) {
        service->script("POST", kRest + "newbusi/alio", sd::Reply::xml(c.reply), 1);
        pay(QStringLiteral("10"));
        EXPECT_EQ(alertsText(), QStringLiteral("提示信息|") + QString::fromUtf8(c.alert) + QStringLiteral("|确定"));
        closeAlerts();
    }
    EXPECT_TRUE(sd::OrderSigningService::received(*service).isEmpty());
}

TEST_F(PaymentScreen, BankCardNoticeThenPlugInThenLogAndCardPanel) {
    openWith(cardCustomer());
    choose(QXBuyWapViewController::kBankCardTag);
    pay(QStringLiteral("30"));
    // Bank card pay first shows a two-button alert. Button 0 cancels with no request sent at all;
    // button 1 places the order.
    ASSERT_EQ(ui::alerts().size(), 1);
    ASSERT_TRUE(ui::pressAlert(0)); // cancel
    EXPECT_TRUE(service->requests().isEmpty());
    pay(QStringLiteral("30"));
    ASSERT_TRUE(ui::pressAlert(1));
    ASSERT_TRUE(settle());
    ASSERT_EQ(purchases->orders().size(), 1);
    const sd::PurchaseService::Order order = purchases->orders().first();
    EXPECT_EQ(order.channel, QStringLiteral("YGS"));
    EXPECT_EQ(order.fen, 3000);
    // The order id is sent to the plugin as merchantOrderId.
    EXPECT_TRUE(pf::BankCardPayPlugin::lastRequest().contains(QStringLiteral("<merchantOrderId>") + order.id));
    ASSERT_TRUE(answerStandIn(QStringLiteral("0000")));
    // Bank card success logs "uis" with the amount in fen. A card meter customer gets the
    // write-card panel next.
    EXPECT_EQ(purchases->logs(), QStringList{kCardMeter + "/uis" + order.id + "/3000"});
    EXPECT_EQ(purchases->charges(), QStringList{order.id});
    EXPECT_TRUE(ui::text(QStringLiteral("successText")).startsWith(QStringLiteral("银联购电成功")));
    ASSERT_TRUE(ui::tap(QStringLiteral("btnSuccessOk")));
    EXPECT_TRUE(ui::find(QStringLiteral("writeCardPanel")));
}

TEST_F(PaymentScreen, BankCardFailureLogsAndCustomerWithoutCardGoesBack) {
    QStringList customer = postpaid();
    // The name has XML-special characters; the order is still signed and accepted.
    customer[5] = QStringLiteral("A&B<王>");
    openWith(customer);
    choose(QXBuyWapViewController::kBankCardTag);
    pay(QStringLiteral("30"));
    ASSERT_TRUE(ui::pressAlert(1));
    ASSERT_TRUE(settle());
    ASSERT_EQ(purchases->orders().size(), 1) << alertsText().toStdString(); // the escaped name signed and accepted
    const QString id = purchases->orders().first().id;
    // Status 1001 alerts, logs "uif" and charges nothing. A later 0000 for this postpaid customer
    // returns to QXBuyViewController.
    ASSERT_TRUE(answerStandIn(QStringLiteral("1001")));
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|购电失败，失败原因：“交易失败”。|确定"));
    EXPECT_EQ(purchases->logs(), QStringList{kPostpaid + "/uif" + id + "/3000"});
    EXPECT_TRUE(purchases->charges().isEmpty());
    closeAlerts();
    pay(QStringLiteral("30"));
    ASSERT_TRUE(ui::pressAlert(1));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(answerStandIn(QStringLiteral("0000")));
    EXPECT_TRUE(qobject_cast<QXBuyViewController*>(rootPage()));
}

TEST_F(PaymentScreen, BankCardOrderRefusedByTheMerchantService) {
    const QByteArray refusal = "<sec><respCode>20000001</respCode><respDesc>金额格式错误</respDesc></sec>";
    service->script("POST", QStringLiteral("/electricCharge/saveLanHeOrder.action"),
                    sd::Reply::text(sd::MerchantOrderService::encrypt(refusal).value_or(QByteArray()).toBase64()), 1);
    openWith(cardCustomer());
    choose(QXBuyWapViewController::kBankCardTag);
    pay(QStringLiteral("30"));
    ASSERT_TRUE(ui::pressAlert(1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|获取订单数据错误，错误原因：金额格式错误，请重试！|确定"));
    EXPECT_FALSE(pf::OutsideStandInPage::current());
}

TEST_F(PaymentScreen, BankCardArrearsComeFromTheMerchantService) {
    // For the bank card channel the 20000-fen arrears, shown as 200.00, come from the merchant
    // service query, which is sent without a Content-Type header.
    purchases->setArrears(kPostpaid, 20000);
    openWith(arrearsCustomer());
    choose(QXBuyWapViewController::kBankCardTag);
    EXPECT_EQ(ui::text(QStringLiteral("tfAmount")), QStringLiteral("200.00"));
    const sd::Request* query = service->lastRequest();
    ASSERT_TRUE(query);
    EXPECT_EQ(query->path, QStringLiteral("/electricCharge/getLanheElectricity.action"));
    EXPECT_FALSE(query->hasHeader("Content-Type"));
}
