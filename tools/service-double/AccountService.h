#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace sd {

class ServiceDouble;
struct Request;
struct Reply;

// The account side of the personal REST service: login (reply enciphered as a whole),
// the registration check code and registration, logout, the bound customer numbers
// (list, bind with its SMS check code, unbind), bills and payments (the purchases charged at
// the double's purchase service among them), and password
// recovery and change. It deciphers the password and number headers, the registration
// body, and checks the binding signatures as the service does.
class AccountService : public QObject {
    Q_OBJECT
public:
    // Strings-table keys shared with the application, and the values this double publishes.
    static const QString kRestBaseKey;      // the application's built-in REST base address
    static const QString kCipherKeyKey;     // the account cipher key (Base64 text of 8 bytes)
    static const QString kCipherIvKey;      // the cipher IV (16 hexadecimal digits)
    static const QString kBindCodeWordKey;  // signature word of the binding check-code request
    static const QString kBindSignWordKey;  // signature word of the bind request
    static const QString kCipherKey;        // published when no other service did
    static const QByteArray kCipherIv;      // (8 bytes) likewise
    static const QString kBindCodeWord;
    static const QString kBindSignWord;
    static const QString kRestPath;         // "/appv2/services/rest/"

    // Demo data set.
    static const QString kDemoPhone;
    static const QString kDemoPassword;
    static const QString kDemoCardId;
    static const QString kDemoName;
    static const QString kPostpaidConsNo;   // bound, postpaid, online purchase open
    static const QString kCardMeterConsNo;  // bound, prepaid card meter
    static const QString kFreeConsNo;       // known to the service, bound to nobody
    // A second account, with no bound customer number and nothing filed.
    static const QString kSecondPhone;
    static const QString kSecondPassword;
    static const int kMaxBound = 5;
    static const int kWrongPasswordsBeforeCheckCode = 2;
    static const int kWrongPasswordsBeforeLock = 5;

    explicit AccountService(ServiceDouble& service);

    // The cipher values in force: those published in the deployment strings.
    QString cipherKey() const;
    QByteArray cipherIv() const;

    // What a test may look at or arrange.
    QString registrationCode(const QString& phone) const { return regCodes_.value(phone); }
    QString bindCode(const QString& consNo) const { return bindCodes_.value(consNo); }
    // Every SMS check code from now on is this one rather than a random one (a scripted tour
    // cannot read the code the message carries); empty: random again.
    void setFixedCheckCode(const QString& code) { fixedCode_ = code; }
    QString verifyAnswer(const QString& phone) const;
    QString sessionKeyOf(const QString& phone) const;
    QString passwordOf(const QString& phone) const;
    QStringList boundConsNos(const QString& phone) const;
    void expireSessions();
    void setBound(const QString& phone, const QStringList& consNos);
    // The online-purchase application state of a customer number ("00" under way, ...).
    void setRequestStatus(const QString& consNo, const QString& status);
    // A further customer known to the service (bound to nobody).
    void addCustomer(const QString& consNo, const QString& name, const QString& orgNo, const QString& prepayMode,
                     const QString& requestStatus);
    // The session key a login of this phone is given next (default: random).
    void setNextSessionKey(const QString& key) { nextKey_ = key; }

private:
    struct Account {
        QString phone, password, name, cardId;
        QStringList bound;
        int wrongPasswords = 0;
        QString verifyQuestion, verifyAnswer;
        bool locked = false;
    };
    struct Line { QString consNo, orgNo, chargeYm, chargeDate, rcvAmt, oweAmt, rcvblYm; };
    // The demo's records count back from the double's clock, so that they end there whatever
    // day it stands at: each in the month so many months before the clock's. A payment falls
    // on its day and time of that month, or on the clock where that is still to come; a bill
    // is that month's, unpaid.
    struct DemoPayment { int monthsBack, day; QTime time; QString yuan; };
    struct DemoBill { int monthsBack; QString yuan; };
    struct Customer {
        QString consNo, name, address, orgNo;
        std::optional<QString> kgOrgNo;
        QString prepayMode, requestStatus;
        QList<DemoPayment> payments;
        QList<DemoBill> bills;
    };

    void install(ServiceDouble& service);
    void seed();
    std::optional<QByteArray> decipherHeader(const Request& r, const QByteArray& name) const;
    Account* sessionAccount(const Request& r);
    QString newSessionKey();

    static QList<Line> demoPaymentsOf(const Customer& c);
    static QList<Line> demoBillsOf(const Customer& c);
    QList<Line> purchasesOf(const Customer& c) const;
    Reply login(const Request& r);
    Reply loginOutcome(const Request& r);
    Reply registrationCheckCode(const Request& r);
    Reply registration(const Request& r);
    Reply logout(const Request& r);
    Reply boundList(const Request& r);
    Reply bindCheckCode(const Request& r);
    Reply bind(const Request& r);
    Reply unbind(const Request& r);
    Reply bills(const Request& r);
    Reply netBuyCheck(const Request& r);
    Reply passwordRecovery(const Request& r);
    Reply passwordChange(const Request& r);
    Reply failedAttempt(Account& a, const QString& result);

    ServiceDouble* service_;
    QHash<QString, Account> accounts_;    // by phone
    QHash<QString, Customer> customers_;  // by customer number
    QHash<QString, QString> regCodes_;    // phone -> code
    QHash<QString, QString> bindCodes_;   // customer number -> code
    QString fixedCode_;
    QString newCheckCode() const;
    QString nextKey_;
};

// Adds the account routes and their deployment strings to the double.
AccountService* installAccountService(ServiceDouble& service);

} // namespace sd
