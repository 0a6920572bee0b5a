#pragma once
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include "QXBaseTabItemViewController.h"
#include "QXRequestFileCreator.h"

class QXNetRequest;
class QXOrderSigner;
class QXWriteCardPanel;
namespace pf {
class Button;
class Label;
class TextField;
} // namespace pf

// The payment and card-writing screen "慧购电". With a full purchase parameter array it
// shows the payment channels the supply organisation allows (wallet, bank card, outside
// payment service), asks the arrears where the customer must pay them first, takes the
// amount and starts the chosen channel's order; after a payment that needs card writing
// its success dialog opens the card panel. A short array (customer and organisation)
// shows only the card panel.
//
// Made anew by the hub for every purchase ("id_QXBuyWapViewController"), given the
// session key and then the array.
class QXBuyWapViewController : public QXBaseTabItemViewController {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXBuyWapViewController";
    static constexpr int kChannelPanelTag = 40000;
    static constexpr int kWalletTag = 40001, kBankCardTag = 40002, kOutsideTag = 40003;
    static constexpr int kAmountFieldTag = 45000;
    static constexpr int kDialogTag = 30991;
    static constexpr int kNoticeAlertTag = 990;
    static constexpr int kServerType = 1;
    enum RequestKind { Record = 0, Poll = 2, BankOrder = 3, BankArrears = 5, PayLog = 16, Arrears = 19,
                       OutsideOrder = 20, WalletOrder = 25 };
    // Deployment values (strings table).
    static constexpr const char* kSaltKey = "QXPurchaseSaltWord";
    static constexpr const char* kMerchantSignKey = "QXMerchantSignKey";
    static constexpr const char* kReturnSchemeKey = "QXOutsidePayScheme";
    static constexpr const char* kMerchantQueryAddress = "http://upay.power.example/electricCharge/getLanheElectricity.action";
    static constexpr const char* kMerchantOrderAddress = "http://upay.power.example/electricCharge/saveLanHeOrder.action";
    // While a wallet payment of the customer has an open outcome.
    static constexpr const char* kOpenOutcome = "支付结果待确认，请勿重复支付";
    // Where the customer finds whether it was charged: that number's payment records.
    static constexpr const char* kOpenOutcomeWhere = "请在户号%1的缴费记录中查看是否已扣款";
    // The open-outcome line as the page shows it for `consNo`.
    static QString openOutcomeText(const QString& consNo);
    static constexpr const char* kPayAgainQuestion =
        "您上一笔支付的结果尚待确认，款项可能已经支付成功。重新下单可能重复扣款，确定要再次支付吗？";
    static constexpr const char* kPayAgain = "仍要支付";

    explicit QXBuyWapViewController(QObject* parent = nullptr);
    ~QXBuyWapViewController() override;

    void setSessinKeyToView(const QString& key) { seKey_ = key; }
    void setWapParameters(const QStringList& parameters);

    // Actions.
    void ShowBankView(int tag);
    void BeginPay();
    void SuccessConfirmBuyElec();
    void leftButtonClick(pf::Button* sender) override;

    // Replies.
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;

    const QStringList& requestParameters() const { return requestParameters_; }
    int currentBuyEleType() const { return currentBuyEleType_; }
    qint64 chargeFen() const { return chargeFen_; }
    bool isNeedWriteCard() const { return isNeedWriteCard_; }
    QString orderid() const { return orderid_; }
    QXWriteCardPanel* cardPanel() const { return cardPanel_; }
    const QXRequestFileCreator& reqStringCreater() const { return *reqStringCreater_; }

    // The order number an outside-payment order string carries (out_trade_no, quotes removed).
    static QString outTradeNo(const QString& orderString);

protected:
    void viewDidLoad() override;

private:
    void createPayBank();
    void createIconWithArray(const QStringList& channels);
    void createMondyInputView(const std::optional<QString>& arrearsFen);
    void addAmountLabel(QWidget* parent, const QRectF& frame, const QString& text, const QFont& font, int lines = 1);
    void hideKeyBoard();
    void lockPay();
    // The open-outcome line of the amount panel, for the customer of this purchase.
    void showOpenOutcome();
    void startOrder(qint64 fen);

    void CheckZhiFuBaoPay();
    void arrearsReply(const QString& text);
    void RequestZhiFuBaoPayString(const QString& channel, int kind);
    void walletOrderReply(const QByteArray& data);
    void outsideOrderReply(const QByteArray& data);
    void ldtRequest(const class QXWalletOrder& order);
    void gerPayResult(const QVariantMap& userInfo);
    void RequestZhiFuBaoPay(const QString& orderString);
    void outsideResult(const QString& orderString, const QVariantMap& result);
    void sendBankUnionBuyPowerResult(const QString& userNumber, const QString& order, const QString& money);

    void requestPayMoney();
    void bankArrearsReply(const QByteArray& data);
    void RequestUnionPayOrder();
    void sendBankOrder();
    void bankOrderReply(const QByteArray& data);
    void unionPayClosed(const QVariantMap& response);

    void BuyEleSuccesChose(const QString& text);
    void createWriteCardView();
    void post(int kind, const QString& address, const QByteArray& body, const QString& method,
              const QXHeaderList& headers = {});
    static QString kHeader(const QString& a, const QString& b, const QString& c);

    QString seKey_;
    QStringList requestParameters_;
    std::unique_ptr<QXRequestFileCreator> reqStringCreater_;
    QXNetRequest* request_ = nullptr;
    QXOrderSigner* signer_ = nullptr;
    QXWriteCardPanel* cardPanel_ = nullptr;
    int requestype_ = Record;
    int currentBuyEleType_ = 0;
    qint64 chargeFen_ = 0;
    bool isNeedWriteCard_ = false;
    bool payLocked_ = false;
    bool walletOrderStarted_ = false;
    // An order is being made (from 开始支付 until its wallet, plug-in or outside service
    // took it, or it failed): 开始支付 starts no second one meanwhile.
    bool orderOpening_ = false;
    QString amount_, orderid_, usernumber_;
    QPointer<pf::TextField> amountField_;
    QPointer<pf::Button> payButton_;
    QPointer<pf::Label> openNotice_;
    QPointer<QWidget> amountControl_;
};
