/*
 * Imitates a wallet payment gateway inside the service double. Each POST under the REST prefix
 * ending in ".dom" goes through answer(): scripted faults or canned replies first, then the strict
 * form body, the JSON envelope header, the operation's data key sets and session rule, and only
 * then the handler defined for that name. Handlers share in-memory accounts with cards, sessions,
 * orders, sent and checked SMS codes, tokens and querydata's issued times. Settling an order
 * follows a queued or default outcome and, for a utility purchase, pays the matching
 * PurchaseService order. GET routes serve generated bank logos and two agreement pages.
 */
#include "WalletService.h"
#include <limits>
#include <algorithm>
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include "PurchaseService.h"
#include "WalletForm.h"
#include "WalletPasswordOpener.h"

namespace sd {

namespace {
// These two are the codes answer() tests for. sessionProblem returns kExpired's own text, so
// answer() can tell an expired session from other parameter errors.
constexpr const char* kMalformed = "MCA00099";
constexpr const char* kExpired = "MCA00002";

// "orderId" of a utility's electricity order inside an order text.
const QRegularExpression& purchaseRe() {
    // Matches orderId only at the start of the text or right after '&', so "xorderId=" is ignored;
    // the value runs to the next '&'.
    static const QRegularExpression re(QStringLiteral("(?:^|&)orderId=([^&]+)"));
    return re;
}

// debit picks the list a bank appears in for card type 130001 (otherwise 130002), payable admits
// it to BUS_TYP 08 lists, and cardPrefix maps a card number to it in bankOfCardNo.
struct Bank { const char* no; const char* name; const char* cardPrefix; bool debit; bool payable; };
// Bank 105 has one row per card kind. querybanklist's listed set keeps each bank number at most
// once per answer, and bankOfCardNo takes the first row whose prefix matches.
const Bank kBanks[] = {
    {"102", "中国工商银行", "622202", true, true},
    {"103", "中国农业银行", "622848", true, false},
    {"104", "中国银行", "621661", true, true},
    {"105", "中国建设银行", "621700", true, true},
    {"308", "招商银行", "622580", false, true},
    {"105", "中国建设银行", "436742", false, false},
};

// A missing key and a non-string value both read as an empty string.
QString text(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }
// Upper-case hex of `bytes` random bytes, so newSession's 16 bytes make a 32-character id.
QString randomHex(int bytes) {
    QByteArray b(bytes, '\0');
    for (char& c : b) c = char(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(b.toHex().toUpper());
}
QString fen(qint64 amount) { return QString::number(amount); }
// Length bounds first, then ASCII digits only: a 10-digit number fails the 11-to-11 check used for
// phone numbers.
bool digits(const QString& s, int minLength, int maxLength) {
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return s.size() >= minLength && s.size() <= maxLength && re.match(s).hasMatch();
}
// A plain 48x48 square whose hue comes from the bank number's hash, so each bank keeps the same
// colour for the run.
QByteArray logoPng(const QString& bankNo) {
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv(int(qHash(bankNo) % 360), 160, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
} // namespace

// Points the service, logo and agreement keys at this double so clients call it. It then seeds one
// demo account holding a debit card, a credit card and a shop binding, and defines the operations
// before the route that reaches answer() is added.
WalletService::WalletService(ServiceDouble& service)
    : QObject(&service), service_(service), opener_(std::make_unique<WalletPasswordOpener>()) {
    service.setDeploymentString(kServiceBaseKey, service.baseUrl());
    service.setDeploymentString(kLogoHostKey, service.baseUrl());
    // Only the agreement base carries a trailing slash.
    service.setDeploymentString(kAgreementBaseKey, service.baseUrl() + "/");
    service.setDeploymentString(kPlaceholderKey, kPlaceholder);
    // The demo wallet account the view gallery signs in with.
    service.setDeploymentString("wallet-demo-account", kDemoPhone);
    service.setDeploymentString("wallet-demo-password", kDemoLoginPassword);

    // The demo account is real-name verified (relFlg "1"), which checkSignInfo and bindquickcard
    // act on.
    Account demo{kDemoPhone, kDemoLoginPassword, kDemoPayPassword, kDemoName, kDemoCertNo, "1", kDemoBalanceFen, {}};
    demo.cards << Card{"C0001", "102", "中国工商银行", kDebitCardNo, "N"}
               << Card{"C0002", "308", "招商银行", kCreditCardNo, "Y"};
    accounts_.insert(kDemoPhone, demo);
    shopBindings_.insert(kDemoShopAccount, kDemoPhone);
    defineOperations();

    // One wildcard route takes every operation; answer() turns the rest of the path into the
    // operation name.
    service.route("POST", QString(kRestPrefix) + "*", [this](const Request& r) { return answer(r); });
    service.route("GET", "/mobresource/bank/img/{file}", [](const Request& r) {
        const QString file = r.params.value("file");
        for (const Bank& bank : kBanks)
            if (file == QString(bank.no) + ".png") return Reply::bytes(logoPng(bank.no), "image/png");
        return Reply::withStatus(404, "<html><body>404 Not Found</body></html>");
    });
    service.route("GET", "/zfpt/sjapp/{page}", [](const Request& r) {
        const QString page = r.params.value("page");
        if (page == "373.jhtml")
            return Reply::html(
                "<html><head><meta charset=\"utf-8\"><title>澜电通钱包服务协议</title></head><body><h1>钱包服务协议</h1>"
                "<p>一、澜电通钱包为注册用户提供账户余额管理、银行卡绑定及在线支付服务。</p>"
                "<p>二、用户应妥善保管登录密码与支付密码，凭密码完成的操作视为用户本人的操作。</p>"
                "<p>三、账户信息变更或发现账户被盗用时，用户应及时联系客服处理。</p>"
                "</body></html>");
        if (page == "372.jhtml")
            return Reply::html(
                "<html><head><meta charset=\"utf-8\"><title>快捷支付服务协议</title></head><body><h1>快捷支付服务协议</h1>"
                "<p>一、快捷支付是指用户将本人银行卡与钱包账户绑定后，凭支付密码及短信验证码完成付款的支付服务。</p>"
                "<p>二、绑定银行卡时，用户应提供本人真实的姓名、证件号码、银行卡号及银行预留手机号码；"
                "信息不符的，绑定不能完成。</p>"
                "<p>三、每笔快捷支付的金额以订单金额为准，并受发卡银行规定的单笔及单日限额约束。</p>"
                "<p>四、用户可随时在钱包中解除银行卡绑定，解除后该卡不能再用于快捷支付。</p>"
                "<p>五、因银行系统或通信故障造成支付结果未知的，以钱包及银行的交易记录为准，"
                "用户可在交易记录中查询。</p>"
                "</body></html>");
        return Reply::withStatus(404, "<html><body>404 Not Found</body></html>");
    });
}

WalletService::~WalletService() = default;

QString WalletService::modulusHex() const { return opener_->modulusHex(); }

// Scripted entries are tried in the order added, and an empty operation matches every operation.
// times counts down one per use and the entry goes at zero, while 0 or less never runs out.
void WalletService::setFault(const QString& operation, Fault fault, int times, int delayMs) {
    scripted_.append({operation, times, fault, delayMs, {}, {}, {}});
}

// Answers with these codes and empty data instead of running the operation.
void WalletService::setFailure(const QString& operation, const QString& repcd, const QString& repmsg, int times) {
    scripted_.append({operation, times, std::nullopt, 0, repcd, repmsg, {}});
}

void WalletService::setReply(const QString& operation, const QString& repcd, const QString& repmsg,
                             const QJsonObject& data, int times) {
    scripted_.append({operation, times, std::nullopt, 0, repcd, repmsg, data});
}

void WalletService::clearFaults() { scripted_.clear(); }

// Returns the first matching session in hash order, or empty. A phone can hold several sessions,
// since each login or bind adds one.
QString WalletService::sessionOf(const QString& phone) const {
    for (auto it = sessions_.begin(); it != sessions_.end(); ++it)
        if (it->phone == phone) return it.key();
    return {};
}

qint64 WalletService::balanceFen(const QString& phone) const { return accounts_.value(phone).balance; }
// An unknown phone is ignored rather than given an account.
void WalletService::setBalanceFen(const QString& phone, qint64 fen) {
    if (accounts_.contains(phone)) accounts_[phone].balance = fen;
}
QString WalletService::loginPasswordOf(const QString& phone) const { return accounts_.value(phone).loginPassword; }

QStringList WalletService::boundCardIds(const QString& phone) const {
    QStringList ids;
    for (const Card& c : accounts_.value(phone).cards) ids << c.id;
    return ids;
}

// Besides being a valid envelope for this key, its time string must be one querydata issued, so an
// envelope carrying a time the double never handed out is refused.
std::optional<QByteArray> WalletService::openPassword(const QString& envelope) const {
    const auto opened = opener_->open(envelope);
    if (!opened || !issued_.contains(opened->timeString)) return std::nullopt;
    return opened->password;
}

// Every operation answers compact JSON of the form {"header":{"repcd","repmsg"},"data":{...}}.
Reply WalletService::reply(const Result& result) {
    const QJsonObject envelope{{"header", QJsonObject{{"repcd", result.repcd}, {"repmsg", result.repmsg}}},
                               {"data", result.data}};
    return Reply::json(QJsonDocument(envelope).toJson(QJsonDocument::Compact));
}

// The codes are set and data is left empty.
WalletService::Result WalletService::refuse(const QString& repcd, const QString& repmsg) {
    Result r;
    r.repcd = repcd;
    r.repmsg = repmsg;
    return r;
}

// Uses the first entry for this operation. Canned replies and the immediate faults return a
// finished Reply. Delay, ActThenDrop and Hold only mark `delayed` and return nothing, so the
// operation still runs and answer() alters its reply afterwards.
std::optional<Reply> WalletService::scripted(const QString& operation, Reply* delayed) {
    for (int i = 0; i < scripted_.size(); ++i) {
        Scripted& s = scripted_[i];
        if (!s.operation.isEmpty() && s.operation != operation) continue;
        // Copied before the count drops, because removeAt may destroy the entry that s refers to.
        const Scripted taken = s;
        if (s.remaining > 0 && --s.remaining == 0) scripted_.removeAt(i);
        if (!taken.fault) {
            Result answer = refuse(taken.repcd, taken.repmsg);
            answer.data = taken.data;
            return reply(answer);
        }
        switch (*taken.fault) {
        case Fault::NotJson: return Reply::text("Service Temporarily Unavailable");
        case Fault::NonUtf8: return Reply::json(QByteArray("{\"header\":{\"repcd\":\"MCA00000\",\"repmsg\":\"\xC7\xEB\"}}"));
        case Fault::Http500:
            return Reply::withStatus(500, "<html><head><title>500 Internal Server Error</title></head>"
                                          "<body><h1>Internal Server Error</h1></body></html>");
        case Fault::NoData:
            // A success header with no data object.
            return Reply::json(R"({"header":{"repcd":"MCA00000","repmsg":"交易成功"}})");
        case Fault::Drop: return Reply::closeConnection();
        // The operation still runs in these three cases. Delay adds latency to its reply;
        // ActThenDrop and Hold both make withDelay swap the reply for a closed connection, so the
        // state changes but the client never hears back.
        case Fault::Delay: delayed->delayMs = taken.delayMs; return std::nullopt;
        case Fault::ActThenDrop: delayed->fault = Reply::Fault::CloseConnection; return std::nullopt;
        case Fault::Hold: delayed->fault = Reply::Fault::NoAnswer; return std::nullopt;
        }
    }
    return std::nullopt;
}

// Nothing means the rule is met, otherwise a reason. PlaceholderOrLive lets the placeholder
// through and otherwise falls back to the Live check.
std::optional<QString> WalletService::sessionProblem(SessionRule rule, const QJsonObject& data) const {
    const QString session = text(data, "SESSIONID");
    switch (rule) {
    case SessionRule::None: return std::nullopt;
    case SessionRule::Empty:
        return session.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("SESSIONID must be empty"));
    case SessionRule::Placeholder:
        return session == kPlaceholder ? std::nullopt : std::optional<QString>(QStringLiteral("placeholder expected"));
    case SessionRule::Live:
        return sessions_.contains(session) ? std::nullopt : std::optional<QString>(QString(kExpired));
    case SessionRule::PlaceholderOrLive:
        return session == kPlaceholder ? std::nullopt : sessionProblem(SessionRule::Live, data);
    }
    return std::nullopt;
}

Reply WalletService::answer(const Request& request) {
    // The rest of the path after kRestPrefix, e.g. "consumemob/orderpay.dom", becomes
    // "consumemob/orderpay" once the 4-character suffix is chopped.
    QString operation = request.path.mid(int(strlen(kRestPrefix)));
    if (!operation.endsWith(".dom")) return Reply::withStatus(404, "<html><body>404 Not Found</body></html>");
    operation.chop(4);

    Reply late;
    // Scripted entries apply before the operation lookup, so a fault also fires for a ".dom" name
    // that has no definition.
    if (auto faulted = scripted(operation, &late)) return *faulted;
    // Every reply from here on passes through withDelay, so a pending delay or fault applies even
    // to the refusals below.
    auto withDelay = [&late](Reply r) {
        r.delayMs = late.delayMs;
        if (late.fault != Reply::Fault::None) r = Reply::closeConnection(); // acted, the answer is lost
        return r;
    };

    const auto op = operations_.constFind(operation);
    if (op == operations_.constEnd()) return Reply::withStatus(404, "<html><body>404 Not Found</body></html>");

    // The gateway: a form body with the one field "data", escaped strictly.
    const QByteArray type = request.header("Content-Type").split(';').value(0).trimmed().toLower();
    QString formError;
    const auto fields = WalletForm::decode(request.body, &formError);
    // The body must hold exactly one field, named data; a second field, another name or any
    // strict-encoding error is refused as malformed.
    if (type != "application/x-www-form-urlencoded" || !fields || fields->size() != 1 ||
        fields->first().first != "data")
        return withDelay(reply(refuse(kMalformed, "报文格式错误")));

    const QString envelopeText = fields->first().second;
    const QJsonDocument doc = QJsonDocument::fromJson(envelopeText.toUtf8());
    const QJsonObject envelope = doc.object();
    const QJsonObject header = envelope.value("header").toObject();
    const QJsonObject data = envelope.value("data").toObject();
    // header and data must both be objects whose every value is a string, so "PLAT":2 as a number
    // fails the whole envelope, not just that field.
    bool textOnly = envelope.value("header").isObject() && envelope.value("data").isObject();
    for (const QJsonObject& o : {header, data})
        for (auto it = o.begin(); it != o.end(); ++it) textOnly = textOnly && it.value().isString();
    const bool headerOk = textOnly && text(header, "PLAT") == "2" && !text(header, "CLIENTVERSION").isEmpty() &&
                          text(header, "APPVERSION") == "1.0" && text(header, "SDKVERSION") == "1.0";
    if (!doc.isObject() || !headerOk) return withDelay(reply(refuse(kMalformed, "报文格式错误")));
    // Only envelopes that pass the header check are recorded; requests refused later for keys or
    // session still appear here.
    received_.append({operation, header, data, envelopeText});

    // data's keys must equal one of the operation's key sets exactly, order ignored. sendphonecode
    // accepts {MBL_NO, USETYP, SESSIONID} or {ORDERNO, CARDID, USETYP, SESSIONID}, but not a mix
    // or an extra key.
    QStringList keys = data.keys();
    keys.sort();
    bool keysOk = false;
    for (QStringList set : op->keySets) {
        set.sort();
        keysOk = keysOk || set == keys;
    }
    if (!keysOk) return withDelay(reply(refuse(kMalformed, "请求参数错误")));
    // An expired or unknown live session answers with the expiry code; any other session-rule
    // breach counts as a parameter error.
    if (const auto problem = sessionProblem(op->session, data)) {
        if (*problem == kExpired) return withDelay(reply(refuse(kExpired, "会话超时,请重新登录")));
        return withDelay(reply(refuse(kMalformed, "请求参数错误")));
    }
    return withDelay(reply(op->handle(data)));
}

void WalletService::define(const QString& name, QList<QStringList> keySets, SessionRule rule,
                           std::function<Result(const QJsonObject&)> handle) {
    operations_.insert(name, Operation{std::move(keySets), rule, std::move(handle)});
}

// Null when SESSIONID is unknown or names a phone that has no account.
WalletService::Account* WalletService::accountOfSession(const QJsonObject& data) {
    const auto s = sessions_.constFind(text(data, "SESSIONID"));
    if (s == sessions_.constEnd()) return nullptr;
    const auto a = accounts_.find(s->phone);
    return a == accounts_.end() ? nullptr : &*a;
}

// Adds a session without ending the phone's earlier ones.
QString WalletService::newSession(const QString& phone) {
    const QString id = randomHex(16);
    sessions_.insert(id, Session{phone});
    return id;
}

std::optional<QByteArray> WalletService::password(const QJsonObject& data, const char* key) const {
    return openPassword(text(data, key));
}

// Every SMS code is the fixed kSmsCode. What varies is whether one was sent to that phone for that
// use, keyed "phone/use" (e.g. "13800000000/9"); nothing in this file removes a sent entry, so one
// send covers repeated checks.
bool WalletService::codeSent(const QString& phone, const QString& useTyp, const QString& code) const {
    return code == kSmsCode && sentCodes_.contains(phone + "/" + useTyp);
}

// The timestamp comes from ServiceDouble::now() and the balance as whole fen in text.
QJsonObject WalletService::userInfo(const Account& a, const QString& session) const {
    return {{"SERTM", ServiceDouble::now().toString("yyyyMMddHHmmss")},
            {"DRW_BAL", fen(a.balance)},
            {"USRCNM", a.name},
            {"MBLNO", a.phone},
            {"RELFLG", a.relFlg},
            {"SESSIONID", session},
            {"CERTNO", a.certNo},
            {"LOG_ACC_STS", "2"},
            {"PAY_ACC_STS", "1"}};
}

// Returns the bank number with a leading "0", e.g. a card starting 622848 gives "0103"; callers
// compare its mid(1) with BNKNO. An unknown prefix gives an empty string.
QString WalletService::bankOfCardNo(const QString& cardNo) {
    for (const Bank& bank : kBanks)
        if (cardNo.startsWith(bank.cardPrefix)) return "0" + QString(bank.no);
    return {};
}

// CRDTYP follows the withdraw flag, "N" to 130001 and anything else to 130002; both last-four
// fields carry the card number's final four characters.
QJsonObject WalletService::cardRecord(const Card& c) const {
    return {{"ACTCNM", ""},           {"BIND_CRD_ID", c.id},        {"BNKNM", c.bankName},
            {"BNKNO", c.bankNo},      {"BNKTYP", "1"},              {"CRDNOLAST", c.cardNo.right(4)},
            {"CRDTYP", c.withdraw == "N" ? "130001" : "130002"},   {"ISCASH", "0"},
            {"ISQUICK", "1"},         {"ISWITHDRAWDEPOSIT", c.withdraw}, {"OPNBNKCNM", c.bankName},
            {"RELCRDNOLAST", c.cardNo.right(4)}, {"ISNEWOPEN", c.newOpen}};
}

// Parses a free-form order text. The amount comes from the first ORDERAMOUNT, orderAmount or
// amount field, defaulting to 10000 fen. The shop comes from SHOPLOGINACCOUNT, else
// "mall-<serial>", and the utility purchase id from orderId; status starts at "01".
WalletService::Result WalletService::createOrder(const QString& orderText, bool withBindFlag) {
    if (orderText.isEmpty()) return refuse("MCA00001", "订单信息有误");
    // The utility's purchase orders name the amount "orderAmount"; mall orders "ORDERAMOUNT".
    static const QRegularExpression amountRe(QStringLiteral("(?:ORDERAMOUNT|orderAmount|amount)=([0-9]+)"));
    static const QRegularExpression shopRe(QStringLiteral("SHOPLOGINACCOUNT=([^&<]+)"));
    const auto m = amountRe.match(orderText);
    const QString shop = shopRe.match(orderText).captured(1);
    // Only the bind-flag operations look up the shop's bound phone. The new session belongs to
    // that phone, or to an empty phone when there is none, and AUTHBINDFLAG reports 1 or 2 to
    // match.
    const QString boundPhone = withBindFlag ? shopBindings_.value(shop) : QString();
    // Order numbers are "W" plus the 8-digit serial, e.g. W00000007. serial_ also feeds querydata
    // times and card ids, so order numbers skip values.
    Order order{QStringLiteral("W%1").arg(++serial_, 8, 10, QChar('0')), "888000000000001",
                shop.isEmpty() ? "mall-" + QString::number(serial_) : shop,
                m.hasMatch() ? m.captured(1).toLongLong() : 10000, QStringLiteral("01"),
                purchaseRe().match(orderText).captured(1)};
    orders_.insert(order.ordNo, order);
    Result r;
    r.data = {{"PAYAMOUNT", fen(order.amount)}, {"ACCESSMERCHANTNO", order.merchant}, {"SESSIONID", newSession(boundPhone)},
              {"SHOPLOGINACCOUNT", order.shopAccount}, {"ORDNO", order.ordNo}};
    if (withBindFlag) r.data.insert("AUTHBINDFLAG", boundPhone.isEmpty() ? "2" : "1");
    return r;
}

// Opens a new session for the account and reports its balance with fixed account states.
WalletService::Result WalletService::bindMember(Account& account) {
    Result r;
    r.data = {{"SESSIONID", newSession(account.phone)}, {"DRW_BAL", fen(account.balance)},
              {"LOG_ACC_STS", "2"}, {"PAY_ACC_STS", "1"}};
    return r;
}

QString WalletService::addCard(const QString& phone, const QString& cardNo) {
    // Takes the next shared serial plus 1000: with serial_ at 6, the card id becomes C1007. Added
    // cards are always the bank 102 debit kind.
    const QString id = QStringLiteral("C%1").arg(++serial_ + 1000, 4, 10, QChar('0'));
    accounts_[phone].cards << Card{id, "102", "中国工商银行", cardNo, "N"};
    return id;
}

// Sets ISNEWOPEN to "1" on the card with that id; an unmatched id changes nothing.
void WalletService::markOldBinding(const QString& phone, const QString& cardId) {
    for (Card& c : accounts_[phone].cards)
        if (c.id == cardId) c.newOpen = QStringLiteral("1");
}

// Queues the status for the next `times` settlements, first in first out; with the queue empty,
// settle uses "02".
void WalletService::setPayOutcome(const QString& orderStatus, int times) {
    for (int i = 0; i < times; ++i) payOutcomes_ << orderStatus;
}

// The most successful settlements of any single order, so a value above 1 shows an order was
// charged more than once.
int WalletService::mostChargesOfAnyOrder() const {
    int most = 0;
    for (int n : charges_) most = std::max(most, n);
    return most;
}

// Counts in repeated_ every attempt to pay an order already in status 02 or 04; the caller then
// answers with repeatRefusal_.
bool WalletService::alreadyPaid(const Order& order) {
    const bool paid = order.status == "02" || order.status == "04";
    if (paid) ++repeated_;
    return paid;
}

// Status 03 answers with a bank-debit failure message and no charge. Any other status but 02 or 04
// answers with an empty message and leaves the order unpaid. 02 and 04 mark the order, debit the
// payer's balance when one is given (orderpay only), count the charge, add a ledger line and
// report the payment.
WalletService::Result WalletService::settle(Order& order, Account* payer, bool quick) {
    const QString status = payOutcomes_.isEmpty() ? QStringLiteral("02") : payOutcomes_.takeFirst();
    Result r;
    const QString serial = "P" + randomHex(6);
    // The order number goes under both names the screens read it by: the card screens
    // take "LQBORDERNO", the pay screens "DLBORDERNO".
    r.data = {{"ORDERSTATUS", status}, {"LQBORDERNO", order.ordNo}, {"DLBORDERNO", order.ordNo}, {"PAYTXNNO", serial}};
    // Quick pay also returns the merchant number and repeats the serial under PAYTXNO.
    if (quick) {
        r.data.insert("ACCESSMERCHANTNO", order.merchant);
        r.data.insert("PAYTXNO", serial);
    }
    if (status == "03") {
        r.repmsg = QStringLiteral("银行扣款失败");
        return r;
    }
    if (status != "02" && status != "04") {
        r.repmsg = QString();
        return r;
    }
    order.status = status;
    if (payer) payer->balance -= order.amount;
    ++charges_[order.ordNo];
    ledger_.append({order.ordNo, order.purchaseOrder, order.amount});
    reportPurchasePaid(order);
    return r;
}

// Only orders whose text carried an orderId reach PurchaseService, and only when that order is
// known and its fen equals the wallet amount. An order made for 5000 fen but read as 10000, the
// default when no amount parsed, stays unpaid.
void WalletService::reportPurchasePaid(const Order& order) {
    if (order.purchaseOrder.isEmpty()) return;
    PurchaseService* purchases = PurchaseService::of(service_);
    const PurchaseService::Order* bought = purchases ? purchases->order(order.purchaseOrder) : nullptr;
    // Only the amount the order was made for settles it.
    if (bought && bought->fen == order.amount) purchases->pay(order.purchaseOrder);
}

void WalletService::defineOperations() {
    // Each definition gives the accepted data key sets, the session rule answer() checks before
    // the handler, and the handler. badPassword and badCode are shared refusals copied into the
    // handlers.
    const auto none = SessionRule::None;
    const auto live = SessionRule::Live;
    const auto empty = SessionRule::Empty;
    const auto placeholder = SessionRule::Placeholder;
    const Result badPassword = refuse("MCA10001", "密码错误");
    const Result badCode = refuse("MCA10004", "短信校验码错误");

    // Issues a time string: now as yyyyMMddHHmmss plus the next serial padded to four digits, so
    // serial 12 ends in "0012". The time goes into issued_, which lets openPassword accept
    // envelopes carrying it, and is sent with the modulus clients seal to.
    define("othermob/querydata", {{"DATA_TYPE"}}, none, [this](const QJsonObject& d) {
        if (text(d, "DATA_TYPE") != "01") return refuse(kMalformed, "请求参数错误");
        const QString time = ServiceDouble::now().toString("yyyyMMddHHmmss") +
                             QString::number(++serial_).rightJustified(4, '0');
        issued_.insert(time);
        Result r;
        r.data = {{"PUB_KEY", opener_->modulusHex()}, {"SYS_DATA", time}};
        return r;
    });
    // USRID is the phone. The LOGPSW envelope is opened and compared as Latin-1 text; REG_EMAIL
    // must be present but is not read.
    define("hxuserinfomob/logpwdlogin", {{"USRID", "REG_EMAIL", "LOGPSW"}}, none, [=, this](const QJsonObject& d) {
        const auto a = accounts_.find(text(d, "USRID"));
        if (a == accounts_.end()) return refuse("MCA10002", "用户不存在");
        const auto pw = password(d, "LOGPSW");
        if (!pw || QString::fromLatin1(*pw) != a->loginPassword) return badPassword;
        Result r;
        r.data = userInfo(*a, newSession(a->phone));
        return r;
    });
    // The omitted_ keys are dropped from this one answer and cleared by std::exchange, so an
    // omission lasts for a single call.
    define("hxuserinfomob/queryuserinfo", {{"SESSIONID"}}, live, [this](const QJsonObject& d) {
        Account* a = accountOfSession(d);
        if (!a) return refuse(kExpired, "会话超时,请重新登录");
        Result r;
        r.data = userInfo(*a, text(d, "SESSIONID"));
        for (const QString& key : std::exchange(omitted_, {})) r.data.remove(key);
        return r;
    });
    // Succeeds only for an 11-digit number not yet registered.
    define("hxuserinfomob/checkLoginId", {{"MBL_NO"}}, none, [this](const QJsonObject& d) {
        if (!digits(text(d, "MBL_NO"), 11, 11)) return refuse("MCA10005", "手机号码格式错误");
        return accounts_.contains(text(d, "MBL_NO")) ? refuse("MCA10003", "该手机号码已注册") : Result();
    });
    // Needs a type-1 code that was checked, not merely sent, and both password envelopes opened.
    // The new account is unverified (relFlg "0") with a zero balance.
    define("hxuserinfomob/register",
           {{"USRID", "REG_EMAIL", "LOG_PSWD", "PAY_PSWD", "USERNAME", "CENNO", "CERTNOEXPDATE"}}, none,
           [=, this](const QJsonObject& d) {
               const QString phone = text(d, "USRID");
               if (accounts_.contains(phone)) return refuse("MCA10003", "该手机号码已注册");
               if (!checkedCodes_.contains(phone + "/1")) return badCode;
               const auto login = password(d, "LOG_PSWD");
               const auto pay = password(d, "PAY_PSWD");
               if (!login || !pay) return badPassword;
               accounts_.insert(phone, Account{phone, QString::fromLatin1(*login), QString::fromLatin1(*pay),
                                               text(d, "USERNAME"), text(d, "CENNO"), "0", 0, {}});
               return Result();
           });
    // Needs the TOKEN that checking a type-2 code produced, and removes it after use, so each
    // token resets the password once; ID_NO is not read.
    define("hxuserinfomob/resetlogpwd", {{"ID_NO", "NEWLOGPSW", "MBL_NO", "TOKEN"}}, none, [=, this](const QJsonObject& d) {
        const QString phone = text(d, "MBL_NO");
        if (!accounts_.contains(phone)) return refuse("MCA10002", "用户不存在");
        if (text(d, "TOKEN").isEmpty() || tokens_.value(phone) != text(d, "TOKEN"))
            return refuse("MCA10006", "校验已失效,请重新获取短信校验码");
        const auto pw = password(d, "NEWLOGPSW");
        if (!pw) return badPassword;
        accounts_[phone].loginPassword = QString::fromLatin1(*pw);
        tokens_.remove(phone);
        return Result();
    });
    // Accepts uses 1, 2, 3 and 10, and uses 2 and 3 need an existing account. Only the send is
    // recorded; the code is always kSmsCode.
    define("phonecodemob/sendphonecodeNoSession", {{"MBL_NO", "USETYP", "SESSIONID"}}, empty,
           [this](const QJsonObject& d) {
               const QString phone = text(d, "MBL_NO");
               const QString use = text(d, "USETYP");
               if (!digits(phone, 11, 11)) return refuse("MCA10005", "手机号码格式错误");
               if (!QStringList{"1", "2", "3", "10"}.contains(use)) return refuse(kMalformed, "请求参数错误");
               if ((use == "2" || use == "3") && !accounts_.contains(phone)) return refuse("MCA10002", "用户不存在");
               sentCodes_.insert(phone + "/" + use);
               return Result();
           });
    // With ORDERNO, uses 5 and 3 issue a TXNID tied to "order/card" for quickpay. Otherwise uses
    // 8, 9 and 2 record a send, and 9 or 2 with an empty MBL_NO fall back to the session's phone.
    define("phonecodemob/sendphonecode", {{"MBL_NO", "USETYP", "SESSIONID"}, {"ORDERNO", "CARDID", "USETYP", "SESSIONID"}},
           live, [this](const QJsonObject& d) {
               const QString use = text(d, "USETYP");
               Result r;
               if (d.contains("ORDERNO")) {
                   if ((use != "5" && use != "3") || !orders_.contains(text(d, "ORDERNO")))
                       return refuse(kMalformed, "请求参数错误");
                   const QString txn = "T" + randomHex(6);
                   txnIds_.insert(txn, text(d, "ORDERNO") + "/" + text(d, "CARDID"));
                   r.data = {{"TXNID", txn}};
                   return r;
               }
               if (use != "8" && use != "9" && use != "2") return refuse(kMalformed, "请求参数错误");
               QString phone = text(d, "MBL_NO");
               if (phone.isEmpty() && (use == "9" || use == "2"))
                   if (Account* a = accountOfSession(d)) phone = a->phone;
               if (!digits(phone, 11, 11)) return refuse("MCA10005", "手机号码格式错误");
               sentCodes_.insert(phone + "/" + use);
               return r;
           });
    // Marks a sent code as checked. For use 2 it also issues a new token, replacing any earlier
    // token for that phone.
    define("phonecodemob/checkphonecodeNoSession", {{"MBL_NO", "USETYP", "MSGPSW", "SESSIONID"}}, empty,
           [=, this](const QJsonObject& d) {
               const QString phone = text(d, "MBL_NO");
               const QString use = text(d, "USETYP");
               if (!codeSent(phone, use, text(d, "MSGPSW"))) return badCode;
               checkedCodes_.insert(phone + "/" + use);
               Result r;
               if (use == "2") {
                   tokens_.insert(phone, randomHex(8));
                   r.data = {{"TOKEN", tokens_.value(phone)}};
               }
               return r;
           });
    // Both bind-flag order operations share createOrder; topay below skips the binding lookup, so
    // its session's phone is always empty.
    define("consumemob/transferordersforcd", {{"ORDERXML"}}, none,
           [this](const QJsonObject& d) { return createOrder(text(d, "ORDERXML"), true); });
    define("consumemob/towebpayorder", {{"ORDERXML"}}, none,
           [this](const QJsonObject& d) { return createOrder(text(d, "ORDERXML"), true); });
    define("commonpay/topay", {{"ORDERSTR"}}, none,
           [this](const QJsonObject& d) { return createOrder(text(d, "ORDERSTR"), false); });
    // Checks run in order: account and order, pay password, a type-9 or type-2 code, repeat
    // payment, then balance. The balance itself is debited in settle.
    define("consumemob/orderpay", {{"SESSIONID", "ORDNO", "PAY_PWD", "MSGPSW"}}, live, [=, this](const QJsonObject& d) {
        Account* a = accountOfSession(d);
        const auto order = orders_.find(text(d, "ORDNO"));
        if (!a || order == orders_.end()) return refuse("MCA20001", "订单不存在");
        const auto pw = password(d, "PAY_PWD");
        if (!pw || QString::fromLatin1(*pw) != a->payPassword) return badPassword;
        if (!codeSent(a->phone, "9", text(d, "MSGPSW")) && !codeSent(a->phone, "2", text(d, "MSGPSW"))) return badCode;
        if (alreadyPaid(*order)) return refuse(repeatRefusal_.first, repeatRefusal_.second);
        if (a->balance < order->amount) return refuse("MCA20003", "账户余额不足");
        return settle(*order, a, false);
    });
    define("consumemob/quickpay", {{"SESSIONID", "ORDNO", "PAY_PWD", "MSGPSW", "CARDID", "TXNID"}}, live,
           [=, this](const QJsonObject& d) {
               Account* a = accountOfSession(d);
               const auto order = orders_.find(text(d, "ORDNO"));
               if (!a || order == orders_.end()) return refuse("MCA20001", "订单不存在");
               const auto pw = password(d, "PAY_PWD");
               if (!pw || QString::fromLatin1(*pw) != a->payPassword) return badPassword;
               // A code is good for the card and order it was sent for.
               if (text(d, "MSGPSW") != kSmsCode ||
                   txnIds_.value(text(d, "TXNID")) != text(d, "ORDNO") + "/" + text(d, "CARDID"))
                   return badCode;
               // The card must be one bound to this account, checked after the code so a wrong
               // code is reported first.
               if (!boundCardIds(a->phone).contains(text(d, "CARDID"))) return refuse("MCA30002", "银行卡不存在");
               if (alreadyPaid(*order)) return refuse(repeatRefusal_.first, repeatRefusal_.second);
               return settle(*order, nullptr, true);
           });
    // Takes the placeholder SESSIONID, not a live one. The card's bank must equal BNKNO and a
    // type-10 code must have gone to BNKPHONE; no wallet balance is debited.
    define("consumemob/bankcardpay",
           {{"ORDNO", "BNKNO", "CRDTYP", "ID_NO", "BNKCRDNO", "CARDHOLDER", "CVN2", "CRDEXPDT", "BNKPHONE", "SMSCD",
             "SESSIONID"}},
           placeholder, [=, this](const QJsonObject& d) {
               const auto order = orders_.find(text(d, "ORDNO"));
               if (order == orders_.end()) return refuse("MCA20001", "订单不存在");
               if (bankOfCardNo(text(d, "BNKCRDNO")).mid(1) != text(d, "BNKNO"))
                   return refuse("MCA30003", "卡号与银行不符");
               if (!codeSent(text(d, "BNKPHONE"), "10", text(d, "SMSCD"))) return badCode;
               if (alreadyPaid(*order)) return refuse(repeatRefusal_.first, repeatRefusal_.second);
               return settle(*order, nullptr, false);
           });
    // Unlike register, a sent type-1 code suffices. The account gets no certificate number, and
    // bindMember opens its session.
    define("consumemob/registerAndBind",
           {{"USRID", "LOG_PSWD", "PAY_PSWD", "USERNAME", "MSGPSW", "SHOPLOGINACCOUNT", "ACCESSMERCHANTNO"}}, none,
           [=, this](const QJsonObject& d) {
               const QString phone = text(d, "USRID");
               if (accounts_.contains(phone)) return refuse("MCA10003", "该手机号码已注册");
               if (!codeSent(phone, "1", text(d, "MSGPSW"))) return badCode;
               const auto login = password(d, "LOG_PSWD");
               const auto payPw = password(d, "PAY_PSWD");
               if (!login || !payPw) return badPassword;
               accounts_.insert(phone, Account{phone, QString::fromLatin1(*login), QString::fromLatin1(*payPw),
                                               text(d, "USERNAME"), {}, "0", 0, {}});
               return bindMember(accounts_[phone]);
           });
    // The code must be a type-3 code sent to the account's own phone.
    define("consumemob/authBind", {{"USRID", "LOG_PSWD", "MSGPSW", "SHOPLOGINACCOUNT", "ACCESSMERCHANTNO"}}, none,
           [=, this](const QJsonObject& d) {
               const auto a = accounts_.find(text(d, "USRID"));
               if (a == accounts_.end()) return refuse("MCA10002", "用户不存在");
               const auto pw = password(d, "LOG_PSWD");
               if (!pw || QString::fromLatin1(*pw) != a->loginPassword) return badPassword;
               if (!codeSent(a->phone, "3", text(d, "MSGPSW"))) return badCode;
               return bindMember(*a);
           });
    // Lists banks of the requested card kind; BUS_TYP 08 keeps only payable banks, and each number
    // appears once. Debit for 08 gives 102, 104 and 105, since 103 is not payable.
    define("cardlistmob/querybanklist", {{"SESSIONID", "BUS_TYP", "CRDTYP"}}, SessionRule::PlaceholderOrLive, [](const QJsonObject& d) {
        const QString bus = text(d, "BUS_TYP");
        const QString kind = text(d, "CRDTYP");
        if ((bus != "01" && bus != "08") || (kind != "130001" && kind != "130002"))
            return refuse(kMalformed, "请求参数错误");
        QJsonArray rec;
        QSet<QString> listed;
        for (const Bank& bank : kBanks) {
            if (bank.debit != (kind == "130001") || (bus == "08" && !bank.payable) || listed.contains(bank.no)) continue;
            listed.insert(bank.no);
            rec.append(QJsonObject{{"BNKNO", bank.no}, {"BNKNM", bank.name}, {"BNKTYP", "1"}});
        }
        Result r;
        r.data = {{"REC", rec}};
        return r;
    });
    // For a 15-to-19-digit number with a known prefix, answers the bank number, with its leading
    // 0, under BNK_NM.
    define("othermob/queryCardTypeByNo", {{"SESSIONID", "CRD_NO"}}, live, [](const QJsonObject& d) {
        const QString bank = bankOfCardNo(text(d, "CRD_NO"));
        if (bank.isEmpty() || !digits(text(d, "CRD_NO"), 15, 19)) return refuse("MCA30001", "卡号无法识别");
        Result r;
        r.data = {{"BNK_NM", bank}};
        return r;
    });
    // A verified account gets MODIFY_FLAG 0 with its ID number and name; anything else, including
    // no account, gets MODIFY_FLAG 1.
    define("cardlistmob/checkSignInfo", {{"SESSIONID"}}, live, [this](const QJsonObject& d) {
        Account* a = accountOfSession(d);
        Result r;
        if (a && a->relFlg == "1") r.data = {{"MODIFY_FLAG", "0"}, {"ID_NO", a->certNo}, {"CRDHOLDERNM", a->name}};
        else r.data = {{"MODIFY_FLAG", "1"}};
        return r;
    });
    define("cardlistmob/bindquickcard",
           {{"BNKNO", "BNKCRDNO", "BNKPHONE", "CRDTYP", "CRDEXPDT", "CVN2", "SMSCD", "SESSIONID", "CRDHOLDERNM", "ID_NO"}},
           live, [=, this](const QJsonObject& d) {
               Account* a = accountOfSession(d);
               if (!a) return refuse(kExpired, "会话超时,请重新登录");
               const QString cardNo = text(d, "BNKCRDNO");
               const bool credit = text(d, "CRDTYP") == "130002";
               if (!credit && text(d, "CRDTYP") != "130001") return refuse(kMalformed, "请求参数错误");
               // Credit cards (130002) need a 3-digit CVN2 and an expiry date, and debit cards
               // must leave both empty. The bank match, a type-8 code to BNKPHONE, the ID check
               // for verified accounts and the duplicate check follow.
               if (credit ? (!digits(text(d, "CVN2"), 3, 3) || text(d, "CRDEXPDT").isEmpty())
                          : (!text(d, "CVN2").isEmpty() || !text(d, "CRDEXPDT").isEmpty()))
                   return refuse("MCA30004", "卡片信息有误");
               if (bankOfCardNo(cardNo).mid(1) != text(d, "BNKNO")) return refuse("MCA30003", "卡号与银行不符");
               if (!codeSent(text(d, "BNKPHONE"), "8", text(d, "SMSCD"))) return badCode;
               if (a->relFlg == "1" && text(d, "ID_NO") != a->certNo) return refuse("MCA30005", "持卡人信息不符");
               for (const Card& c : a->cards)
                   if (c.cardNo == cardNo) return refuse("MCA30006", "该卡已绑定");
               QString bankName;
               for (const Bank& bank : kBanks)
                   if (text(d, "BNKNO") == bank.no) bankName = bank.name;
               // The new id is "C" plus the next shared serial padded to four digits, so it never
               // collides with addCard's ids only while serial_ stays below 1000.
               a->cards << Card{QStringLiteral("C%1").arg(++serial_, 4, 10, QChar('0')), text(d, "BNKNO"), bankName,
                                cardNo, credit ? "Y" : "N"};
               return Result();
           });
    define("cardlistmob/qbindedcard", {{"SESSIONID", "BUS_TYP"}}, live, [this](const QJsonObject& d) {
        Account* a = accountOfSession(d);
        if (!a) return refuse(kExpired, "会话超时,请重新登录");
        // Only BUS_TYP 06 is accepted.
        if (text(d, "BUS_TYP") != "06") return refuse(kMalformed, "请求参数错误");
        QJsonArray rec;
        for (const Card& c : a->cards) rec.append(cardRecord(c));
        Result r;
        r.data = {{"REC", rec}};
        return r;
    });
    define("cardlistmob/delboundcard", {{"CARDID", "SESSIONID"}}, live, [this](const QJsonObject& d) {
        Account* a = accountOfSession(d);
        if (!a) return refuse(kExpired, "会话超时,请重新登录");
        // Removes the first card with that id; an unknown id is refused.
        for (int i = 0; i < a->cards.size(); ++i)
            if (a->cards[i].id == text(d, "CARDID")) {
                a->cards.removeAt(i);
                return Result();
            }
        return refuse("MCA30002", "银行卡不存在");
    });
}

// Parented to the double, which owns it from here on.
WalletService* installWalletService(ServiceDouble& service) { return new WalletService(service); }

} // namespace sd
