#pragma once
#include <QPointer>
#include "WalvexBaseViewController.h"
#include "BGView.h"
#include "WalvexCustomAlertView.h"
#include "sendPassWordDelegate.h"



namespace pf { class Button; }

// The pay step every wallet pay screen ends with: once a method is chosen and confirmed,
// it asks the service for its time string and key, opens the confirmation alert (pay
// password, SMS code), asks for the code, sends the balance or quick payment and pushes
// the result screen — or offers another attempt, or returns to the wallet login after a
// session time-out.
//
// The screen tells it the chosen method (selectedMethod) and card (chosenCardId) and
// calls getServicerTime() from its confirm control; it forwards its replies and failures
// to handlePayStepReply()/handlePayStepFailure() first. paymentSettled() is called once a
// payment went through (done or still processing): the screen disables its confirm
// control there, so one order is never paid twice from it.
class WalvexPayStepViewController : public WalvexBaseViewController, public sendPassWordDelegate {
    Q_OBJECT
public:
    static constexpr const char* kBalance = "账户支付";
    static constexpr const char* kQuick = "快捷支付";
    static constexpr const char* kCodeSent = "校验码发送成功，请在1分钟内输入";
    static constexpr const char* kCheckPassword = "请检查您的支付密码";
    static constexpr const char* kAskCodeFirst = "请点击按钮获取校验码!";
    // A key reply without its time string or key.
    static constexpr const char* kNoKey = "网络异常!";

    explicit WalvexPayStepViewController(QObject* parent = nullptr);
    ~WalvexPayStepViewController() override;

    void getMessageVerificationCode() override;
    void sendPassWordWithLength(int length, const QString& digest) override;

    WalvexCustomAlertView* confirmationAlert() const { return alert_; }
    QString TXNID() const { return txnId_; }
    bool isSettled() const { return settled_; }

protected:
    // Takes the order to pay (amount, order and merchant numbers) from the session entity.
    void viewDidLoad() override;

    // The wallet session id of the signed-in account (empty without one).
    static QString session();
    // A reply member as text, whether it came as a string or a number.
    static QString field(const QJsonObject& reply, const char* key);

    void getServicerTime();
    // True when the reply belonged to the pay step (codes 3, 7, 11, 58).
    bool handlePayStepReply(const std::optional<QJsonObject>& reply);
    // The notice "请检查您当前网络" for the wallet pay screens' requests; a payment that may
    // have reached the service says its outcome is not known yet.
    void handlePayStepFailure(const WalvexHttpError& error);
    // Whether a transport failure of the request codeType() names is told to the customer
    // (the pay screens' own requests and the pay step's; others fail silently).
    bool failureIsTold() const;
    // The account's user info (balance), answered under kCodeOrder.
    void requestUserInfo();
    // The account's bound cards, answered under kCodeMallCode or to the handlers given.
    void requestBoundCards();
    void requestBoundCards(ReplyHandler success, FailureHandler failure);
    // Takes the balance "DRW_BAL" of a user-info reply, for the session entity too.
    void takeBalance(const QJsonObject& reply);
    // The order's amount in fen (0 when unreadable).
    static qint64 orderFen();
    // Exact fen: an equal balance covers the order, one fen less does not.
    bool balanceCoversOrder() const { return orderFen() <= balanceFen_.value_or(0); }
    virtual void paymentSettled() {}
    // The background and alert leave the screen.
    void removeAlert();
    void sendMessageCodeRequest();
    void sendMessgeBtnRecover();
    // The old-binding notice over a grey cover; alertTureBtnClick() removes both.
    void bindAlertBtnClick();
    void alertTureBtnClick();

    // Where a pay screen's step differs from the wallet pay screen's.
    struct Outcome {
        QString oderId;
        QString payNo;
        QString failStr;
    };
    // MBL_NO of the code request for a balance payment.
    virtual QString balanceCodeMobile() const;
    // USETYP of the code request for a balance (false) or card (true) payment.
    virtual QString codeUseType(bool quick) const;
    virtual bool countsDownAfterCode() const { return true; }
    // Checked before a code or pay request: false stops the request (the screen tells why).
    virtual bool confirmChoice() { return true; }
    // The numbers a result screen shows for a successful pay reply.
    virtual Outcome outcomeOf(const QJsonObject& reply, bool quick) const;
    // Whether a refused payment closes the alert (rather than leaving it for another attempt).
    virtual bool closesAlertOnRefusal() const { return false; }
    // Whether the session entity takes the pay reply's state and numbers.
    virtual bool storesPayReply(bool quick) const { return quick; }

    QString selectedMethod;
    QString chosenCardId;   // BIND_CRD_ID of the chosen card
    QString payMoneyNum;    // yuan
    QString oderNum;
    QString merOrdNo;
    std::optional<qint64> balanceFen_;  // of the last user-info reply

private:
    static WalvexParams boundCardsParams();

    QPointer<BGView> bindBg_;
    QPointer<class BankAlertView> bankAlertView;

    // The balance and quick payments (not the key or code requests).
    static bool isPayment(int code);
    void openAlert(const QJsonObject& reply);
    void alertBtnClick(pf::Button* sender);
    void AccountPay();
    void quickPay();
    void codeReply(const QJsonObject& reply);
    void payReply(const QJsonObject& reply, bool quick);
    // The result of a payment in order state `status` ("02", "04", "03"; any other: a notice).
    void showOutcome(const QString& status, const QJsonObject& reply, bool quick);
    void pushResult(pf::ViewController* screen);

    QPointer<WalvexCustomAlertView> alert_;
    QPointer<BGView> bg_;
    QString txnId_;
    QString txnMethod_;     // the method and card the code of txnId_ was asked for
    QString txnCard_;
    QString smsMethod_;     // the same for the code request in flight
    QString smsCard_;
    bool settled_ = false;
};
