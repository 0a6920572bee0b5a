#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include "TextFieldDelegate.h"
#include "WalvexBaseViewController.h"

#include "Button.h"
#include "Clock.h"
#include "Label.h"
#include "TextField.h"

// What the debit and the credit card forms share: the bank row, the card, holder,
// identity, phone and SMS-code fields, the get-code button with its countdown, the
// agreement line and the submit button; the sign-information lock, the bank match, the
// binding and the payment by card, and every reply of those requests.
//
// The mode is fixed by titleOfBank: "银行卡支付" pays the current order by card without
// binding it; anything else binds the card as a quick-pay card of the signed-in account.
class WalvexAddCardController : public WalvexBaseViewController, public pf::TextFieldDelegate {
    Q_OBJECT
    Q_PROPERTY(QString titleOfBank MEMBER titleOfBank)
    Q_PROPERTY(QString TheNameOfBank MEMBER TheNameOfBank)
    Q_PROPERTY(QString payMoneyNum MEMBER payMoneyNum)
public:
    static constexpr const char* kPayTitle = "银行卡支付";
    static constexpr const char* kCodeIdle = "获取校验码";
    static constexpr int kCountdown = 60;
    static constexpr const char* kBindCardSuccess = "BindCardSuccess";

    QString titleOfBank;
    QString TheNameOfBank;
    QString payMoneyNum;

    bool isPayMode() const { return titleOfBank == QString::fromUtf8(kPayTitle); }
    bool protocolBool() const { return protocolBool_; }
    // Seconds left of the running countdown; kCountdown while none runs.
    int secondsLeft() const { return time_; }
    bool isCounting() const;

    // The controls' actions.
    void selectBankNo();
    void proBtnClick();
    void tapClick();
    void getCode();
    void submit();

    // Validity MMYY to the YYMM the service takes.
    static QString changeStr(const QString& mmyy);
    // The month of a validity text: "01" to "12".
    static bool checkMonth(const QString& validity);

protected:
    // What tells the two forms apart.
    struct Form {
        QString cardType;                // "130001" or "130002"
        QString payTitle, bindTitle;     // the screen's title in each mode
        QString cardPlaceholder;
        QString identityName;            // object name of the identity field
        QString codeButtonName;          // object name of the get-code button
        bool withValidity = false;       // CVN2 and validity rows, the validity dialog
    };
    explicit WalvexAddCardController(Form form, QObject* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;
    void resquestFail(const WalvexHttpError& error) override;

    // The checks a form adds: after the identity number at submission, after the phone
    // number before a code is sent. An empty text passes.
    virtual QString submitCheck() const { return {}; }
    virtual QString codeCheck() const { return {}; }
    // Rows a form adds between identity and phone, from `top` on (advanced past them).
    virtual void addValidityRows(double& top) { Q_UNUSED(top); }
    // The most characters `field` holds (0: no limit): a longer text, typed or pasted, is cut
    // to its first ones; deleting is always possible.
    virtual int lengthLimit(const pf::TextField* field) const;
    // The validity as sent (empty for a debit card) and the CVN2.
    virtual QString validityText() const { return {}; }
    virtual QString cvn2Text() const { return {}; }

    // Keeps the edited field clear of the keyboard, and puts the form back afterwards.
    void textFieldDidBeginEditing(pf::TextField* field) override;
    void textFieldDidEndEditing(pf::TextField* field) override;

    // A white row of the form at `top` with a text field; advances `top`.
    pf::TextField* addFieldRow(double& top, const QString& name, const QString& placeholder, bool numberPad);
    static QString textOf(const pf::TextField* field);

    const Form form_;
    QPointer<pf::Label> bankName;
    QPointer<pf::TextField> cardNo;
    QPointer<pf::TextField> name;
    QPointer<pf::TextField> IDNum;
    QPointer<pf::TextField> phoneNum;
    QPointer<pf::TextField> SMSNum;
    QPointer<pf::Button> captBtn;

private:
    void createUI();
    void addBankRow(double& top);
    void addCodeRow(double& top);
    void addAgreement(double top);
    void sendMessageCodeRequest();
    void judgeUserStatus();
    void checkBankCardAndBankNo();
    void addbankCardRequest();
    void bankPay();
    void signInfoReply(const QJsonObject& reply);
    void bankMatchReply(const QJsonObject& reply);
    void bindReply();
    void payReply(const QJsonObject& reply);
    // The result screen of a card payment in order state `status`.
    void showPayOutcome(const QString& status, const QJsonObject& reply);
    void codeReply();
    void startCountdown();
    void changeTime();
    void clearBtn();
    void popAfterBinding();

    bool protocolBool_ = true;
    std::optional<double> restingY_; // the form's place while it is moved for the keyboard
    int time_ = kCountdown;
    QPointer<pf::Timer> timer_;
    QPointer<pf::Button> checkBox_;
};
