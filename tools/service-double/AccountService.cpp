/*
 * Serves the account side of a service double: login, registration, logout, binding and unbinding
 * customer numbers, bill history, online-purchase eligibility, and password recovery and change.
 * Each of these is a route under the REST path. The constructor seeds two accounts and three
 * customers, then install() publishes deployment strings and registers the routes on the
 * ServiceDouble. Sessions live in the SessionBook shared by the double, and sessionAccount() maps
 * a request to the account it belongs to. Enciphered headers and bodies use the key and IV read
 * back from the deployment strings. Bill replies merge seeded payments, dated relative to
 * ServiceDouble::now(), with orders paid through PurchaseService.
 */
#include "AccountService.h"
#include "SessionBook.h"
#include <QDateTime>
#include <algorithm>
#include "XmlReply.h"
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include "ServiceCipher.h"
#include "PurchaseService.h"
#include "ServiceDouble.h"

namespace sd {

// Each *Key constant is the name under which the matching value below is published as a deployment
// string.
const QString AccountService::kRestBaseKey = QStringLiteral("http://app.power.example/appv2/services/rest/");
const QString AccountService::kCipherKeyKey = QStringLiteral("Tm7pLq2Vx9E=");
const QString AccountService::kCipherIvKey = QStringLiteral("QXCipherIV");
const QString AccountService::kBindCodeWordKey = QStringLiteral("conscode");
const QString AccountService::kBindSignWordKey = QStringLiteral("consign");
const QString AccountService::kCipherKey = QStringLiteral("Tm7pLq2Vx9E=");   // the service's own key
// Published as hex text, because deployment strings hold text; cipherIv() turns it back into
// bytes.
const QByteArray AccountService::kCipherIv = QByteArrayLiteral("\x12\x34\x56\x78\x90\xab\xcd\xef");
// The code word signs the check-code request, and the sign word signs the bind request itself.
// Both are published so a client can compute the same signatures.
const QString AccountService::kBindCodeWord = QStringLiteral("vlbindsm");
const QString AccountService::kBindSignWord = QStringLiteral("vlbindk");
const QString AccountService::kRestPath = QStringLiteral("/appv2/services/rest/");

// The seeded accounts and customer numbers, also used by tests to sign in and to bind.
const QString AccountService::kDemoPhone = QStringLiteral("13800138000");
const QString AccountService::kDemoPassword = QStringLiteral("demo1234");
const QString AccountService::kDemoCardId = QStringLiteral("110101199003071234");
const QString AccountService::kDemoName = QStringLiteral("王建国");
const QString AccountService::kSecondPhone = QStringLiteral("13700137000");
const QString AccountService::kSecondPassword = QStringLiteral("second123");
const QString AccountService::kPostpaidConsNo = QStringLiteral("0101234567");
const QString AccountService::kCardMeterConsNo = QStringLiteral("0109876543");
const QString AccountService::kFreeConsNo = QStringLiteral("0105550123");

namespace {


// word() builds a reply carrying only the result word, and wordWithInfo() adds a resultinfo
// element to it.
Reply word(const QString& result) { return XmlReply(result).reply(); }
Reply wordWithInfo(const QString& result, const QString& info) { return XmlReply(result).add("resultinfo", info).reply(); }

// The first day of the month so many months before the clock's.
QDate monthBefore(const QDateTime& now, int months) {
    // For a clock in March of some year, months 3 gives the first of December of the year before.
    return QDate(now.date().year(), now.date().month(), 1).addMonths(-months);
}

const QString kMonth = QStringLiteral("yyyyMM");

bool isMobile(const QString& s) {
    // Matches 11 digits: a 1, then a digit from 3 to 8, then nine more digits.
    static const QRegularExpression re(QStringLiteral("^[1][3-8]\\d{9}$"));
    return re.match(s).hasMatch();
}

} // namespace

// The service is the QObject parent, so the double deletes this object. Seeding runs before the
// routes are installed.
AccountService::AccountService(ServiceDouble& service) : QObject(&service), service_(&service) {
    seed();
    install(service);
}

void AccountService::seed() {
    Account demo;
    demo.phone = kDemoPhone;
    demo.password = kDemoPassword;
    demo.name = kDemoName;
    demo.cardId = kDemoCardId;
    // Only the demo account starts with bound numbers; the second account has none.
    demo.bound = {kPostpaidConsNo, kCardMeterConsNo};
    accounts_.insert(demo.phone, demo);
    Account second;
    second.phone = kSecondPhone;
    second.password = kSecondPassword;
    second.name = QStringLiteral("赵敏");
    second.cardId = QStringLiteral("110101198805154321");
    accounts_.insert(second.phone, second);

    Customer postpaid{kPostpaidConsNo, kDemoName, QStringLiteral("东城区和平里北街12号3单元401"),
                      QStringLiteral("9942101"), QStringLiteral("994210101"), QStringLiteral("01"),
                      QStringLiteral("03"), {}, {}};
    // demoPaymentsOf() dates these records relative to the clock, so the history always looks
    // recent.
    postpaid.payments = {
        {3, 1, QTime(9, 30, 15), "120.00"},
        {1, 12, QTime(18, 45, 2), "200.00"},
        {2, 2, QTime(11, 0, 0), "86.50"},
    };
    // demoBillsOf() turns these into unpaid bills for the given months before the clock.
    postpaid.bills = {{1, "63.20"}, {0, "71.85"}};
    customers_.insert(postpaid.consNo, postpaid);

    Customer card{kCardMeterConsNo, kDemoName, QStringLiteral("西城区百万庄大街8号院2号楼1102"),
                  QStringLiteral("99420020301"), std::nullopt, QStringLiteral("03"), QStringLiteral("09"), {}, {}};
    card.payments = {
        {2, 15, QTime(10, 3, 11), "100.00"},
        {0, 20, QTime(16, 37, 40), "50.00"},
    };
    customers_.insert(card.consNo, card);

    // This customer is bound to no account. With mode "01" and status "support", netBuyCheck()
    // accepts it once an account binds it.
    Customer spare{kFreeConsNo, QStringLiteral("李秀英"), QStringLiteral("朝阳区安慧里四区5号楼602"),
                  QStringLiteral("9942103"), QStringLiteral("994210301"), QStringLiteral("01"),
                  QStringLiteral("support"), {}, {}};
    customers_.insert(spare.consNo, spare);
}

void AccountService::install(ServiceDouble& service) {
    // The base URL is always overwritten, unlike the cipher values below.
    service.setDeploymentString(kRestBaseKey, service.baseUrl() + kRestPath);
    // The cipher values are shared by every service of the double: the first to publish them wins.
    if (!service.deploymentStrings().contains(kCipherKeyKey)) service.setDeploymentString(kCipherKeyKey, kCipherKey);
    if (!service.deploymentStrings().contains(kCipherIvKey))
        service.setDeploymentString(kCipherIvKey, QString::fromLatin1(kCipherIv.toHex()));
    service.setDeploymentString(kBindCodeWordKey, kBindCodeWord);
    service.setDeploymentString(kBindSignWordKey, kBindSignWord);

    const QString p = kRestPath;
    // The outer lambda captures service and p by reference, but it runs only during install(). The
    // route handler captures only this and the member pointer, so it stays valid afterwards.
    auto on = [this, &service, &p](const QByteArray& method, const QString& path, Reply (AccountService::*h)(const Request&)) {
        service.route(method, p + path, [this, h](const Request& r) { return (this->*h)(r); });
    };
    on("GET", "ulogin", &AccountService::login);
    on("GET", "checkcode_en/{phone}", &AccountService::registrationCheckCode);
    on("POST", "userreg", &AccountService::registration);
    on("DELETE", "logout", &AccountService::logout);
    on("GET", "cons", &AccountService::boundList);
    // Braced segments such as {consno} arrive in r.params under the same name.
    on("GET", "b/{consno}/{sign}", &AccountService::bindCheckCode);
    on("PUT", "cons_n/", &AccountService::bind);
    on("DELETE", "cons/{consno}", &AccountService::unbind);
    on("GET", "his/fee/{consno}", &AccountService::bills);
    on("GET", "newbusi/buyreq/{consno}", &AccountService::netBuyCheck);
    on("GET", "password", &AccountService::passwordRecovery);
    on("PUT", "cpassword", &AccountService::passwordChange);
}

// Reading the published value means this service uses whichever key the first service published,
// not necessarily kCipherKey.
QString AccountService::cipherKey() const { return service_->deploymentStrings().value(kCipherKeyKey); }

QByteArray AccountService::cipherIv() const {
    return QByteArray::fromHex(service_->deploymentStrings().value(kCipherIvKey).toLatin1());
}

// Returns nullopt both when the header is missing and when it cannot be deciphered.
std::optional<QByteArray> AccountService::decipherHeader(const Request& r, const QByteArray& name) const {
    if (!r.hasHeader(name)) return std::nullopt;
    return ServiceCipher::decryptBase64(cipherKey(), cipherIv(), r.header(name));
}

// Returns null when the request has no open session or the phone has no account. The pointer
// refers into accounts_, so an insertion into the hash may invalidate it.
AccountService::Account* AccountService::sessionAccount(const Request& r) {
    const QString phone = SessionBook::of(*service_).accountOf(r);
    if (phone.isEmpty()) return nullptr;
    auto it = accounts_.find(phone);
    return it == accounts_.end() ? nullptr : &*it;
}

QString AccountService::newSessionKey() {
    // A preset key is handed out once; std::exchange clears it, so the next login gets a random
    // key.
    if (!nextKey_.isEmpty()) return std::exchange(nextKey_, QString());
    // 16 random bytes become 32 hex characters.
    QByteArray raw(16, Qt::Uninitialized);
    for (char& c : raw) c = char(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

// For an unknown phone, value() returns a default Account, so these getters give empty results.
QString AccountService::verifyAnswer(const QString& phone) const { return accounts_.value(phone).verifyAnswer; }

QString AccountService::sessionKeyOf(const QString& phone) const { return SessionBook::of(*service_).keyOf(phone); }
void AccountService::expireSessions() { SessionBook::of(*service_).clear(); }

QString AccountService::passwordOf(const QString& phone) const { return accounts_.value(phone).password; }
QStringList AccountService::boundConsNos(const QString& phone) const { return accounts_.value(phone).bound; }

void AccountService::addCustomer(const QString& consNo, const QString& name, const QString& orgNo,
                                 const QString& prepayMode, const QString& requestStatus) {
    // Added customers share one fixed address and have no kgOrgNo.
    customers_.insert(consNo, Customer{consNo, name, QStringLiteral("中州市东城区建设路1号"), orgNo, std::nullopt,
                                       prepayMode, requestStatus, {}, {}});
}

void AccountService::setRequestStatus(const QString& consNo, const QString& status) {
    auto it = customers_.find(consNo);
    // An unknown customer number is ignored without notice.
    if (it != customers_.end()) it->requestStatus = status;
}

void AccountService::setBound(const QString& phone, const QStringList& consNos) {
    auto it = accounts_.find(phone);
    if (it != accounts_.end()) it->bound = consNos;
}

// Login: every answer, failures included, is enciphered as a whole.
Reply AccountService::login(const Request& r) {
    Reply plain = loginOutcome(r);
    // If encryption fails, the body is empty.
    const auto cipher = ServiceCipher::encryptToBase64(cipherKey(), cipherIv(), plain.body);
    return Reply::text(cipher.value_or(QByteArray()));
}

Reply AccountService::loginOutcome(const Request& r) {
    // A missing header gives systemerror, while a header that will not decipher gives
    // parametererror.
    if (!r.hasHeader("id") || !r.hasHeader("pwd")) return word("systemerror");
    const auto phone = decipherHeader(r, "id");
    const auto password = decipherHeader(r, "pwd");
    if (!phone || !password) return word("parametererror");
    auto it = accounts_.find(QString::fromUtf8(*phone));
    if (it == accounts_.end()) return word("usernotexist");
    Account& a = *it;
    // The lock is checked before the password, so a locked account is refused even with the right
    // password. Nothing in this file unlocks it.
    if (a.locked) return word("lockedwithmaxerrorlogin");
    // While a check question is pending, the verifycode header must match before the password is
    // looked at. A wrong answer counts as a failed attempt.
    if (!a.verifyAnswer.isEmpty() && QString::fromUtf8(r.header("verifycode")) != a.verifyAnswer)
        return failedAttempt(a, QStringLiteral("parametererror"));
    if (QString::fromUtf8(*password) != a.password) return failedAttempt(a, QStringLiteral("passwordisnotright"));
    // A successful login resets the failure count and drops any pending question.
    a.wrongPasswords = 0;
    a.verifyQuestion.clear();
    a.verifyAnswer.clear();
    const QString key = newSessionKey();
    SessionBook::of(*service_).open(a.phone, key);
    // Expiry date, the password as the service keeps it (enciphered), the session key.
    return XmlReply("succeed")
        .add("expiredate", QStringLiteral("20301231"))
        .add("password", QString::fromLatin1(r.header("pwd")))
        .add("sessionkey", key)
        .reply();
}

// A wrong password or check code: from the second one on a check question (Base64 text)
// comes with the word, and the fifth locks the account.
Reply AccountService::failedAttempt(Account& a, const QString& result) {
    if (++a.wrongPasswords >= kWrongPasswordsBeforeLock) {
        a.locked = true;
        return word("lockedwithmaxerrorlogin");
    }
    if (a.wrongPasswords < kWrongPasswordsBeforeCheckCode) return word(result);
    const int x = QRandomGenerator::global()->bounded(1, 10), y = QRandomGenerator::global()->bounded(1, 10);
    // For x 3 and y 4, the answer is "7" and the question is the Base64 form of "3+4=?".
    a.verifyAnswer = QString::number(x + y);
    a.verifyQuestion = QString::fromLatin1(QStringLiteral("%1+%2=?").arg(x).arg(y).toUtf8().toBase64());
    return XmlReply(result).add("verify", a.verifyQuestion).reply();
}

QString AccountService::newCheckCode() const {
    // A set fixedCode_ makes every code predictable. Otherwise the code is a random six-digit
    // number from 100000 to 999999.
    return fixedCode_.isEmpty() ? QString::number(QRandomGenerator::global()->bounded(100000, 1000000)) : fixedCode_;
}

Reply AccountService::registrationCheckCode(const Request& r) {
    const QString phone = r.params.value("phone");
    if (!isMobile(phone)) return word("systemerror");
    if (accounts_.contains(phone)) return word("parametererror");
    const QString code = newCheckCode();
    // A new request replaces any earlier code for the same phone.
    regCodes_.insert(phone, code);
    const auto cipher = ServiceCipher::encryptToBase64(cipherKey(), cipherIv(), code.toUtf8());
    return XmlReply("succeed").add("authcode", QString::fromLatin1(cipher.value_or(QByteArray()))).reply();
}

Reply AccountService::registration(const Request& r) {
    // The body is a Base64 cipher of XML: a content element of type map whose children are
    // name-and-text pairs. A repeated child name keeps its last value.
    const auto plain = ServiceCipher::decryptBase64(cipherKey(), cipherIv(), r.body);
    if (!plain) return word("systemerror");
    QXmlStreamReader xml(*plain);
    QHash<QString, QString> v;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("content")
        || xml.attributes().value("type") != QLatin1String("map"))
        return word("systemerror");
    while (xml.readNextStartElement()) v.insert(xml.name().toString(), xml.readElementText());
    if (xml.hasError()) return word("systemerror");
    const QString phone = v.value("id");
    // tel must equal id, and authcode must equal the latest code issued for this phone. An
    // unregistered phone with no issued code is refused.
    if (!isMobile(phone) || v.value("tel") != phone || v.value("password").isEmpty()
        || v.value("cardid").isEmpty() || accounts_.contains(phone)
        || regCodes_.value(phone).isEmpty() || v.value("authcode") != regCodes_.value(phone))
        return word("parametererror");
    // The code is used up on success.
    regCodes_.remove(phone);
    Account a;
    a.phone = phone;
    a.password = v.value("password");
    a.name = v.value("name");
    a.cardId = v.value("cardid");
    accounts_.insert(phone, a);
    return word("succeed");
}

Reply AccountService::logout(const Request& r) {
    const QString key = QString::fromUtf8(r.header("session_key"));
    // close() fails for an unknown key, and that is reported as an expired session.
    if (!SessionBook::of(*service_).close(key)) return word("sessionisold");
    return word("succeed");
}

Reply AccountService::boundList(const Request& r) {
    const Account* a = sessionAccount(r);
    if (!a) return word("sessionisold");
    XmlReply out("succeed");
    out.open("consnos");
    for (const QString& no : a->bound) {
        // A bound number with no customer entry, for example one set through setBound(), is listed
        // with empty fields.
        const Customer c = customers_.value(no);
        out.open("cons").add("consno", c.consNo).add("consname", c.name).add("address", c.address).add("orgno", c.orgNo);
        if (c.kgOrgNo) out.add("kgorgno", *c.kgOrgNo);
        out.add("prepaymode", c.prepayMode).add("request_status", c.requestStatus).close();
    }
    out.close();
    return out.reply();
}

// The SMS check code for binding: signed over the customer number with the code word.
Reply AccountService::bindCheckCode(const Request& r) {
    const QString consNo = r.params.value("consno");
    if (!sessionAccount(r)) return word("sessionisold");
    // The sign must be the MD5 hex of the customer number followed by the code word. Session, then
    // sign, then existence are checked in that order.
    if (r.params.value("sign") != ServiceCipher::md5Hex((consNo + kBindCodeWord).toUtf8()))
        return XmlReply("parametererror").add("error", QStringLiteral("签名校验失败")).reply();
    if (!customers_.contains(consNo))
        return XmlReply("consnonotexist").add("error", QStringLiteral("户号不存在")).reply();
    const QString code = newCheckCode();
    bindCodes_.insert(consNo, code);
    // The code is also shown in the message text, so a client can bind without receiving an SMS.
    return XmlReply("succeed").add("msg", QStringLiteral("验证码已发送（演示验证码：%1）").arg(code)).reply();
}

Reply AccountService::bind(const Request& r) {
    Account* a = sessionAccount(r);
    if (!a) return word("sessionisold");
    const QString consNo = QString::fromUtf8(r.header("consno"));
    const QString code = QString::fromUtf8(r.header("checkcode"));
    const QString key = QString::fromUtf8(r.header("session_key"));
    // The signature covers number, code, sign word and session key, in that order.
    if (QString::fromLatin1(r.header("sign")) != ServiceCipher::md5Hex((consNo + code + kBindSignWord + key).toUtf8()))
        return wordWithInfo("parametererror", QStringLiteral("签名校验失败"));
    if (code.isEmpty() || code != bindCodes_.value(consNo))
        return wordWithInfo("parametererror", QStringLiteral("验证码不正确"));
    if (!customers_.contains(consNo)) return word("consnonotexist");
    // A number bound to any account, this one included, is refused before the kMaxBound limit is
    // checked.
    for (const Account& other : std::as_const(accounts_))
        if (other.bound.contains(consNo)) return word("consnohasbinded");
    if (a->bound.size() >= kMaxBound) return word("hasmaxcons");
    // The code is removed only on success, so failed attempts leave it usable.
    bindCodes_.remove(consNo);
    a->bound.append(consNo);
    return wordWithInfo("succeed", QStringLiteral("绑定成功"));
}

Reply AccountService::unbind(const Request& r) {
    Account* a = sessionAccount(r);
    if (!a) return word("sessionisold");
    const QString consNo = r.params.value("consno");
    static const QRegularExpression tenDigits(QStringLiteral("^\\d{10}$"));
    // The number must be exactly ten digits. A well-formed number that is not bound gives
    // consnonotexist.
    if (!tenDigits.match(consNo).hasMatch()) return word("systemerror");
    if (!a->bound.removeOne(consNo)) return word("consnonotexist");
    return word("succeed");
}

QList<AccountService::Line> AccountService::demoPaymentsOf(const Customer& c) {
    const QDateTime now = ServiceDouble::now();
    QList<Line> paid;
    for (const DemoPayment& p : c.payments) {
        const QDate month = monthBefore(now, p.monthsBack);
        // A date after the clock is clamped to now. For example, monthsBack 0 with day 20 while
        // the clock is on the 10th gives the current time. A day beyond the month's length rolls
        // into the next month through addDays.
        const QDateTime at = std::min(QDateTime(month.addDays(p.day - 1), p.time), now);
        paid.append({c.consNo, c.orgNo, month.toString(kMonth), at.toString(QStringLiteral("yyyyMMddHHmmss")), p.yuan,
                     QString(), QString()});
    }
    return paid;
}

QList<AccountService::Line> AccountService::demoBillsOf(const Customer& c) {
    const QDateTime now = ServiceDouble::now();
    QList<Line> unpaid;
    for (const DemoBill& b : c.bills) {
        const QString month = monthBefore(now, b.monthsBack).toString(kMonth);
        // An unpaid line has an owe amount and the same charge and receivable month, with no date
        // and no received amount.
        unpaid.append({c.consNo, c.orgNo, month, QString(), QString(), b.yuan, month});
    }
    return unpaid;
}

// The purchases the double charged (wallet, bank card, outside payment) among the payment
// records, as the service lists them: month, time and amount received in yuan.
QList<AccountService::Line> AccountService::purchasesOf(const Customer& c) const {
    QList<Line> paid;
    const PurchaseService* purchases = PurchaseService::of(*service_);
    // Without a PurchaseService on the double, no purchase lines are added.
    if (!purchases) return paid;
    for (const PurchaseService::Order& o : purchases->paidOrdersOf(c.consNo)) {
        // 12345 fen gives "123.45", and 5 fen gives "0.05". The charge month is the first six
        // characters of paidAt.
        const QString yuan = QStringLiteral("%1.%2").arg(o.fen / 100).arg(o.fen % 100, 2, 10, QLatin1Char('0'));
        paid.append({c.consNo, c.orgNo, o.paidAt.left(6), o.paidAt, yuan, QString(), QString()});
    }
    return paid;
}

Reply AccountService::bills(const Request& r) {
    const Account* a = sessionAccount(r);
    if (!a) return word("sessionisold");
    const QString consNo = r.params.value("consno");
    if (!a->bound.contains(consNo)) return word("parametererror");
    const Customer c = customers_.value(consNo);
    // The ftype header must equal the customer's prepay mode. For example, asking the postpaid
    // customer with "03" is refused.
    if (QString::fromUtf8(r.header("ftype")) != c.prepayMode) return word("parametererror");
    XmlReply out("succeed");
    auto lines = [&out](const char* group, const char* item, const QList<Line>& list) {
        out.open(QLatin1String(group));
        for (const Line& l : list)
            out.open(QLatin1String(item)).add("cons_no", l.consNo).add("org_no", l.orgNo).add("charge_ym", l.chargeYm)
                .add("charge_date", l.chargeDate).add("rcv_amt", l.rcvAmt).add("owe_amt", l.oweAmt)
                .add("rcvbl_ym", l.rcvblYm).close();
        out.close();
    };
    // Seeded payments come first and purchases after; the lists are not sorted by date.
    lines("pay_flow", "pay", demoPaymentsOf(c) + purchasesOf(c));
    lines("rcvbl_flow", "rcvbl", demoBillsOf(c));
    return out.reply();
}

// May the customer apply for online purchase? Only a bound number of a remotely prepaid
// customer (modes 01, 02, 06) whose application state allows it ("support", "09").
Reply AccountService::netBuyCheck(const Request& r) {
    const Account* a = sessionAccount(r);
    if (!a) return XmlReply("sessionisold").add("info", QStringLiteral("登录已过期，请重新登录")).reply();
    const QString consNo = r.params.value("consno");
    if (!a->bound.contains(consNo)) return XmlReply("consnonotbinded").add("info", QStringLiteral("用户未绑定")).reply();
    const Customer c = customers_.value(consNo);
    static const QStringList remotePrepay{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("06")};
    static const QStringList inProgress{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02")};
    // Checks run in this order: mode, pending statuses, already opened ("03"), then the allowed
    // statuses. The card-meter customer (mode "03") is unsupported, and the postpaid customer
    // (mode "01", status "03") is already opened.
    if (!remotePrepay.contains(c.prepayMode))
        return XmlReply("parametererror").add("info", QStringLiteral("该户号暂不支持网上购电申请")).reply();
    if (inProgress.contains(c.requestStatus))
        return XmlReply("parametererror").add("info", QStringLiteral("网上购电申请正在办理中")).reply();
    if (c.requestStatus == QLatin1String("03"))
        return XmlReply("parametererror").add("info", QStringLiteral("该户号已开通网上购电")).reply();
    if (c.requestStatus != QLatin1String("support") && c.requestStatus != QLatin1String("09"))
        return XmlReply("parametererror").add("info", QStringLiteral("该户号暂不支持网上购电申请")).reply();
    return XmlReply("succeed").add("info", QStringLiteral("可以申请网上购电")).reply();
}

Reply AccountService::passwordRecovery(const Request& r) {
    const QString tel = QString::fromUtf8(r.header("tel"));
    const QString cardId = QString::fromUtf8(r.header("cardid"));
    if (tel.isEmpty() || cardId.isEmpty()) return wordWithInfo("systemerror", QStringLiteral("请填写手机号码和身份证号码"));
    if (!accounts_.contains(tel)) return wordWithInfo("usernotexist", QStringLiteral("该手机号码尚未注册"));
    // Card IDs compare case-insensitively, so a trailing x matches X. This route needs no session
    // and changes nothing.
    if (accounts_.value(tel).cardId.compare(cardId, Qt::CaseInsensitive) != 0)
        return wordWithInfo("parametererror", QStringLiteral("手机号码与身份证号码不匹配"));
    return word("succeed");
}

Reply AccountService::passwordChange(const Request& r) {
    Account* a = sessionAccount(r);
    if (!a) return wordWithInfo("sessionisold", QStringLiteral("登录已过期，请重新登录"));
    const auto oldPassword = decipherHeader(r, "oldpassword");
    const auto newPassword = decipherHeader(r, "password");
    // An empty new password is refused before the old one is compared.
    if (!oldPassword || !newPassword || newPassword->isEmpty())
        return wordWithInfo("parametererror", QStringLiteral("密码格式不正确"));
    if (QString::fromUtf8(*oldPassword) != a->password)
        return wordWithInfo("passwordisnotright", QStringLiteral("原密码不正确"));
    a->password = QString::fromUtf8(*newPassword);
    return word("succeed");
}

// The returned object is owned by the service through its QObject parent.
AccountService* installAccountService(ServiceDouble& service) { return new AccountService(service); }

} // namespace sd
