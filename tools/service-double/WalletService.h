#pragma once
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include "ServiceDouble.h"

namespace sd {

class WalletPasswordOpener;

// The payment wallet's JSON service. Every call is a POST to
// "/shopmobilepay/rest/<word>/<operation>.dom" whose form body holds the one field "data":
// the envelope {"header": {"PLAT": "2", "SESSIONID"?, "CLIENTVERSION", "APPVERSION": "1.0",
// "SDKVERSION": "1.0"}, "data": {text members}}. Every answer is
// {"header": {"repcd", "repmsg"}, "data": {...}}; "MCA00000" is success, "MCA00002" an
// expired or unknown session, other codes carry their message.
//
// It reads bodies strictly (WalletForm), checks the header and each operation's data keys,
// keeps accounts (login and pay passwords, balance in fen, bound cards), sessions, the SMS
// codes it sent (always kSmsCode), orders; publishes its RSA modulus and a time string
// through "othermob/querydata" and opens every password envelope sent to it, refusing one
// that is not sealed for its key and one of its time strings. Tests can switch each
// operation into each failure (setFault, setFailure). It also serves the bank logos and
// the agreement pages.
class WalletService : public QObject {
    Q_OBJECT
public:
    // Strings-table keys (the application's built-in values) and what this double publishes.
    static constexpr const char* kServiceBaseKey = "https://pay.qxpower.example:8443";
    static constexpr const char* kLogoHostKey = "https://payres.qxpower.example";
    static constexpr const char* kAgreementBaseKey = "https://www.qxpower.example/";
    static constexpr const char* kPlaceholderKey = "8888";
    static constexpr const char* kPlaceholder = "5317"; // the session text of calls without a session
    static constexpr const char* kRestPrefix = "/shopmobilepay/rest/";

    // Demo data set.
    static constexpr const char* kDemoPhone = "13800138000";
    static constexpr const char* kDemoLoginPassword = "wallet88";
    static constexpr const char* kDemoPayPassword = "123456";
    static constexpr const char* kDemoName = "王小明";
    static constexpr const char* kDemoCertNo = "110101199003074258";
    static constexpr qint64 kDemoBalanceFen = 52080;
    // The demo mall login account, bound to the demo wallet account.
    static constexpr const char* kDemoShopAccount = "mall-demo";
    static constexpr const char* kSmsCode = "246810";
    static constexpr const char* kDebitCardNo = "6222021234567890123";  // bank 0102
    static constexpr const char* kCreditCardNo = "6225801234567890";    // bank 0308

    enum class Fault {
        NotJson,   // a text body that is no JSON
        NonUtf8,   // bytes that are not UTF-8
        Http500,   // the gateway's HTML error page with status 500
        NoData,    // a reply envelope without "data"
        Delay,     // the right answer, late by delayMs (real time)
        Drop,      // the connection closed without an answer
        ActThenDrop, // the call is carried out, then the connection closes without an answer
        Hold,      // the call is carried out; its answer never comes while the double runs
    };

    explicit WalletService(ServiceDouble& service);
    ~WalletService() override;

    // `operation` is "<word>/<operation>" (e.g. "othermob/querydata"), or "" for every one;
    // the next `times` calls (all of them when negative) get the fault or the failure.
    void setFault(const QString& operation, Fault fault, int times = 1, int delayMs = 200);
    void setFailure(const QString& operation, const QString& repcd, const QString& repmsg, int times = 1);
    // The next `times` calls get this answer as it stands (a reply whose data the operation
    // would not give: an unusable key, a missing token, a refusal that carries "RSPMSG").
    void setReply(const QString& operation, const QString& repcd, const QString& repmsg, const QJsonObject& data,
                  int times = 1);
    void clearFaults();

    // The next `times` payments that pass every check answer with this order state:
    // "04" (still processing; charged), "03" (failed; not charged), or any other text
    // (an answer the client does not know; not charged).
    void setPayOutcome(const QString& orderStatus, int times = 1);
    // How often each order was charged, and the payments asked for an order already
    // charged (refused "订单已支付").
    int chargesOf(const QString& ordNo) const { return charges_.value(ordNo); }
    // Every charge, in order: the wallet order and the utility's purchase order it paid.
    struct Charge {
        QString ordNo, purchaseOrder;
        qint64 fen = 0;
    };
    const QList<Charge>& ledger() const { return ledger_; }
    // A payment for an order already charged is refused with this code and message (a
    // service other than the usual one words it its own way).
    void setRepeatRefusal(const QString& repcd, const QString& repmsg) { repeatRefusal_ = {repcd, repmsg}; }
    int mostChargesOfAnyOrder() const;
    int repeatedPayments() const { return repeated_; }
    // The order states the double keeps ("01" open, "02" paid, "04" processing).
    QString orderStatus(const QString& ordNo) const { return orders_.value(ordNo).status; }

    // Every session ends (the next call that needs one gets "MCA00002").
    void expireSessions() { sessions_.clear(); }
    QString sessionOf(const QString& phone) const;
    qint64 balanceFen(const QString& phone) const;
    void setBalanceFen(const QString& phone, qint64 fen);
    QString loginPasswordOf(const QString& phone) const;
    bool hasAccount(const QString& phone) const { return accounts_.contains(phone); }
    QStringList boundCardIds(const QString& phone) const;
    // Binds one more quick-pay card (a debit card of bank 102) to the account; its identifier.
    QString addCard(const QString& phone, const QString& cardNo);
    // The next user-information reply leaves out the member `key` (a service that answers
    // without, say, the session).
    void omitFromNextUserInfo(const QString& key) { omitted_ << key; }
    // Marks a bound card as bound under the web site's older authentication ("ISNEWOPEN" "1").
    void markOldBinding(const QString& phone, const QString& cardId);
    QString modulusHex() const;
    // A mall login account bound to a wallet account: a mall or business-travel order that
    // names it ("SHOPLOGINACCOUNT=<account>" in its order text) answers AUTHBINDFLAG "1"
    // with a session of that wallet account.
    void bindShopAccount(const QString& shopAccount, const QString& phone) { shopBindings_.insert(shopAccount, phone); }
    // The time strings querydata has handed out.
    QStringList issuedTimeStrings() const { return QStringList(issued_.begin(), issued_.end()); }
    // A password envelope opened as this service does: the password when it is sealed for
    // this key under one of its time strings, else nothing.
    std::optional<QByteArray> openPassword(const QString& envelope) const;

    // What the service read, call by call.
    struct Received {
        QString operation;
        QJsonObject header;
        QJsonObject data;
        QString envelopeText;
    };
    const QList<Received>& received() const { return received_; }
    void clearReceived() { received_.clear(); }

private:
    struct Card {
        QString id, bankNo, bankName, cardNo, withdraw; // withdraw "N": debit
        QString newOpen = QStringLiteral("0");
    };
    struct Account {
        QString phone, loginPassword, payPassword, name, certNo, relFlg;
        qint64 balance = 0;
        QList<Card> cards;
    };
    struct Session {
        QString phone; // empty for a session of an order only
    };
    struct Order {
        QString ordNo, merchant, shopAccount;
        qint64 amount = 0;
        QString status = QStringLiteral("01");
        QString purchaseOrder; // "orderId" of a utility's electricity order, else empty
    };
    struct Result {
        QString repcd = QStringLiteral("MCA00000");
        QString repmsg = QStringLiteral("交易成功");
        QJsonObject data;
    };
    // PlaceholderOrLive: the placeholder, or a session still open (the bank list takes both).
    enum class SessionRule { None, Empty, Placeholder, Live, PlaceholderOrLive };
    struct Operation {
        QList<QStringList> keySets; // the data keys the operation accepts (one of these sets)
        SessionRule session = SessionRule::None;
        std::function<Result(const QJsonObject& data)> handle;
    };
    struct Scripted {
        QString operation;
        int remaining;
        std::optional<Fault> fault;
        int delayMs = 0;
        QString repcd, repmsg;
        QJsonObject data;
    };

    Reply answer(const Request& request);
    std::optional<Reply> scripted(const QString& operation, Reply* delayed);
    void defineOperations();
    void define(const QString& name, QList<QStringList> keySets, SessionRule rule,
                std::function<Result(const QJsonObject&)> handle);
    static Reply reply(const Result& result);
    static Result refuse(const QString& repcd, const QString& repmsg);
    std::optional<QString> sessionProblem(SessionRule rule, const QJsonObject& data) const;

    // Operation helpers.
    Account* accountOfSession(const QJsonObject& data);
    QString newSession(const QString& phone);
    std::optional<QByteArray> password(const QJsonObject& data, const char* key) const;
    bool codeSent(const QString& phone, const QString& useTyp, const QString& code) const;
    QJsonObject userInfo(const Account& account, const QString& session) const;
    static QString bankOfCardNo(const QString& cardNo);
    Result createOrder(const QString& orderText, bool withBindFlag);
    Result bindMember(Account& account);
    // The answer of a payment that passed its checks (and the charge, when there is one).
    Result settle(Order& order, Account* payer, bool quick);
    bool alreadyPaid(const Order& order);
    // The utility's back end hears of every paid electricity order.
    void reportPurchasePaid(const Order& order);
    QJsonObject cardRecord(const Card& card) const;

    ServiceDouble& service_;
    std::unique_ptr<WalletPasswordOpener> opener_;
    QHash<QString, Operation> operations_;
    QList<Scripted> scripted_;
    QHash<QString, Account> accounts_;
    QHash<QString, Session> sessions_;
    QHash<QString, Order> orders_;
    QSet<QString> issued_;
    QSet<QString> sentCodes_;          // phone + "/" + USETYP
    QSet<QString> checkedCodes_;       // likewise, after a successful check
    QHash<QString, QString> shopBindings_; // mall login account -> wallet phone
    QHash<QString, QString> tokens_;   // phone -> reset token
    QHash<QString, QString> txnIds_;   // TXNID -> order + "/" + card it was sent for
    QStringList payOutcomes_;
    QHash<QString, int> charges_;
    QList<Charge> ledger_;
    QPair<QString, QString> repeatRefusal_{QStringLiteral("MCA20004"), QStringLiteral("订单已支付")};
    int repeated_ = 0;
    QStringList omitted_;
    QList<Received> received_;
    int serial_ = 0;
};

WalletService* installWalletService(ServiceDouble& service);

} // namespace sd
