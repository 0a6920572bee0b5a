/*
 * Sends account-service requests through one request object made on first use, records which kind
 * of request went out last, and turns each reply into what the owner hears through answer().
 * SuccessRequest routes a reply by that recorded kind: bind replies become the parser's bind text,
 * logout gives empty bytes, bills pass through raw, login is deciphered first, and the rest go
 * through handleWordReply. handleWordReply also keeps the local bound-number table in step with
 * list and unbind replies. The local side runs parameterised SQL on the account table and the
 * bound-number table through the base class's exeQuery, exeUpdate and isExists.
 */
#include "QXQxUserDAO.h"
#include <QLoggingCategory>
#include "QXAccountCipher.h"
#include "QXQxUserRequest.h"
#include "QXTool.h"
#include "Strings.h"

// With QtWarningMsg as the category's default level, the qCWarning lines below are on unless
// logging rules change it.
Q_LOGGING_CATEGORY(lcAccount, "qx.account", QtWarningMsg)

namespace {

using pf::QXLocalizedString;

// A header item; a null text is an item without value, which is not sent.
QXHeaderItem item(const QString& key, const QString& value) {
    // Only a null QString drops the item; an empty but non-null one such as QStringLiteral("") is
    // still sent with an empty value. This is why callers turn an empty text into QString() when
    // it should not travel.
    return {key, value.isNull() ? std::nullopt : std::optional<QString>(value)};
}

QString restAddress(const QString& path) { return QXNetRequest::restBase() + path; }

// These are the same words the service and the owner compare against, so the texts must match them
// exactly.
const QString kSucceed = QStringLiteral("succeed");
const QString kError = QStringLiteral("error");

// The SELECT in resultSet reads these columns at indexes 1 to 10, after USER_NO, and the INSERT
// binds values in this same order. Reordering the list means changing both the row reading and the
// bind lists.
const char* kQxUserColumns = "USER_DOCUMENTS,USER_NAME,USER_ORG,USER_PHONE,USER_PASSWORD,USER_SIGN,"
                             "USER_IS_PASSWOED,USER_IS_NOTLOGO,USER_EXPRIE_DATE,USER_AREA";

} // namespace

QXQxUserDAO::QXQxUserDAO(QObject* parent) : QXBaseDAO(parent) {}

QXQxUserDAO::~QXQxUserDAO() = default;

// The first request fixes, for the life of this object, whether a transport failure
// also shows the connection alert: off only for the list and the registration check code.
QXQxUserRequest* QXQxUserDAO::request(RequestType type) {
    // This is recorded before anything is sent, so the reply is read as the answer to this kind of
    // request. A second request started before the first answers makes the first reply be read as
    // the second kind.
    requestType_ = type;
    if (!REqxuser) {
        REqxuser = new QXQxUserRequest(this);
        REqxuser->setDelegate(this);
        // The alert flag is set only when the object is made and is not changed by later calls. A
        // first list or check-code request therefore leaves alerts off for every later request,
        // and SendLogoutUnwatched switches it off for good.
        REqxuser->setIsShowAlert(type != BindingsRequest && type != CheckCodeRequest);
    }
    return REqxuser;
}

const QXQxUserParser& QXQxUserDAO::parser() {
    if (!PAqxuser) PAqxuser.emplace();
    return *PAqxuser;
}

void QXQxUserDAO::answer(const QByteArray& data) {
    // With no delegate, the answer is dropped; SendLogoutUnwatched relies on this.
    if (auto* d = delegate()) d->SuccessRequest(data);
}

void QXQxUserDAO::RequestQXUserN(const QXQxUser& user) {
    QXQxUserRequest* r = request(LoginRequest);
    // Both values must encipher before anything goes out; either failing ends the call with
    // "error" and no request.
    const auto pwd = QXAccountCipher::cipherText(user.USER_PASSWORD());
    const auto id = QXAccountCipher::cipherText(user.USER_PHONE());
    if (!pwd || !id) {
        qCWarning(lcAccount) << "login not sent: the password or number cannot be enciphered";
        answer(kError);
        return;
    }
    const QString token = user.USER_DIVICETOKEN();
    // The record's USER_NAME field carries the check code. An empty device token is turned into a
    // null text, so no token item is sent.
    r->RequestPostData(restAddress(QStringLiteral("ulogin")), {}, QStringLiteral("GET"),
                       {item("pwd", *pwd), item("id", *id), item("verifycode", user.USER_NAME()),
                        item("token", token.isEmpty() ? QString() : token), item("phonetype", "iPhone")});
}

void QXQxUserDAO::RequestDataN(const QString& xml) {
    QXQxUserRequest* r = request(RegisterRequest);
    const auto body = QXAccountCipher::cipherText(xml);
    if (!body) {
        qCWarning(lcAccount) << "registration not sent: the body cannot be enciphered";
        answer(kError);
        return;
    }
    // The enciphered body travels as UTF-8 bytes of a POST; there are no header items.
    r->RequestPostData(restAddress(QXLocalizedString("user") + QStringLiteral("reg")), body->toUtf8(),
                       QStringLiteral("POST"), {});
}

void QXQxUserDAO::RequestCheckCode_V1(const QString& mobile) {
    // pathSegment wraps the number before it becomes part of the path, so the number is not put
    // into the address as raw text.
    request(CheckCodeRequest)->RequestData(restAddress(QXLocalizedString("checkcode_en/") + QXNetRequest::pathSegment(mobile)));
}

void QXQxUserDAO::RequestDataLogout(const QString& sessionKey) {
    request(LogoutRequest)->RequestPostData(restAddress(QStringLiteral("logout")), {}, QStringLiteral("DELETE"),
                                            {item("session_key", sessionKey)});
}

void QXQxUserDAO::SendLogoutUnwatched(const QString& sessionKey) {
    // Dropping the delegate first means the reply's answer() reaches nobody.
    setDelegate(nullptr);
    // This changes the shared request object, so alerts stay off for every later request of this
    // DAO as well.
    request(LogoutRequest)->setIsShowAlert(false);
    RequestDataLogout(sessionKey);
}

void QXQxUserDAO::RequestBindings(const QString& sessionKey) {
    request(BindingsRequest)->RequestDataWithSessionKey(restAddress(QXLocalizedString("cons")), sessionKey);
}

void QXQxUserDAO::BindingCons_V2(const QString& consNo, const QString& ConsName, const QString& Tel,
                                 const QString& CertNo, const QString& QueryPwd, const QString& SessionKey,
                                 const QString& CheckCode, const QString& Sign, const QString& ImageData) {
    request(BindRequest)->RequestPostData(
        restAddress(QXLocalizedString("cons_n/")), ImageData.toUtf8(), QStringLiteral("PUT"),
        {item("consno", consNo), item("consname", ConsName), item("tel", Tel), item("certno", CertNo),
         item("querypwd", QueryPwd), item("session_key", SessionKey), item("checkcode", CheckCode),
         item("sign", Sign)});
}

void QXQxUserDAO::RemoveBindings(const QString& sessionKey, const QString& CONSNO) {
    // This is kept so that a bare "succeed" reply can delete exactly this number locally; a later
    // unbind overwrites it.
    unbindConsNo_ = CONSNO;
    request(UnbindRequest)->RequestPostData(restAddress(QXLocalizedString("cons") + QLatin1Char('/') + QXNetRequest::pathSegment(CONSNO)), {},
                                            QStringLiteral("DELETE"), {item("session_key", sessionKey)});
}

void QXQxUserDAO::ReuqestConsBill(const QString& sessionKey, const QString& ConsNo, const QString& PrayModel) {
    // For a number N this gives the path of the localized "his" text, "/", the localized "fee"
    // text, "/" and then N wrapped by pathSegment.
    const QString path = QXLocalizedString("his") + QLatin1Char('/') + QXLocalizedString("fee") + QLatin1Char('/') +
                         QXNetRequest::pathSegment(ConsNo);
    request(ConsBillRequest)->RequestPostData(restAddress(path), {}, QStringLiteral("GET"),
                                              {item("session_key", sessionKey), item("ftype", PrayModel)});
}

void QXQxUserDAO::SuccessRequest(const QByteArray& data) {
    switch (requestType_) {
    case BindRequest:
        // The parser's bind text is always a non-empty "|"-joined text, so bind replies never
        // become "error" here.
        answer(parser().BinDingConsNoResult(data));
        return;
    case LogoutRequest:
        // The reply body is ignored; the owner only learns that the logout finished.
        answer(QByteArray());
        return;
    case ConsBillRequest:
        // Bills are handed on unparsed; the owner parses them itself.
        answer(data);
        return;
    case LoginRequest: {
        // The whole login reply is enciphered; a body that does not decipher is unreadable.
        const auto plain = QXAccountCipher::plainBytes(data);
        // An undecipherable reply reaches the parser as empty bytes rather than being answered
        // here.
        handleWordReply(plain.value_or(QByteArray()));
        return;
    }
    default:
        // This covers check code, registration, list and unbind replies.
        handleWordReply(data);
    }
}

// This is false while no request object exists yet.
bool QXQxUserDAO::failureAlerted(const QString& error) const { return REqxuser && REqxuser->failureAlerted(error); }

void QXQxUserDAO::handleWordReply(const QByteArray& data) {
    const auto parsed = parser().Parse(data);
    if (!parsed) {
        // An unreadable reply, or one with neither a list nor /response/result, becomes the word
        // "error".
        answer(kError);
        return;
    }
    const QString& head = parsed->head;
    if (requestType_ == CheckCodeRequest || requestType_ == RegisterRequest) {
        // For these two kinds, "parametererror" and "succeed" pass through as words. Any other
        // head, such as the bare code taken from the authcode node, is treated as enciphered.
        if (head == QLatin1String("parametererror") || head == kSucceed) {
            answer(head);
            return;
        }
        // Anything else is enciphered (the check code itself); undecipherable gives nothing.
        answer(QXAccountCipher::plainBytes(head.toUtf8()).value_or(QByteArray()));
        return;
    }
    // Only a reply that carries the list replaces it: a bare "succeed" (login, unbind) says
    // nothing about the other numbers, and an unbind takes away its own row alone.
    if (parsed->hasList) replaceBoundList(parsed->conses);
    else if (requestType_ == UnbindRequest && head == kSucceed) removeBoundNumber(unbindConsNo_);
    // For a login reply this is the "|date|password|key"-style text the parser built, and for a
    // list reply it is "succeed".
    answer(head);
}

void QXQxUserDAO::replaceBoundList(const QList<QXUserConsRela>& conses) {
    // All bound rows are cleared first, so numbers missing from the reply disappear. An empty list
    // leaves the table empty.
    deleteRelaAtRow(-1);
    // addConsNo skips a number already stored, so a number listed twice is kept once. With no
    // account row it adds nothing, which leaves the table empty after the clear above.
    for (const QXUserConsRela& c : conses)
        addConsNo(c.CONSNO(), c.CONSNAME(), c.RELAORDER(), c.ELECADDR(), c.ORGNO(), QString(), c.KGORGNO(),
                  c.PREPAYMODE(), c.REQUESTSATES());
}

void QXQxUserDAO::removeBoundNumber(const QString& consNo) {
    // This deletes the number's rows whatever account they belong to.
    exeUpdate(QStringLiteral("DELETE FROM USER_CONS_RELA WHERE CONSNO = ?"), {consNo});
}

// The argument is ignored.
QList<QXQxUser> QXQxUserDAO::resultSet(const QString&) {
    QList<QXQxUser> users;
    const QXRowSet rows =
        exeQuery(QStringLiteral("SELECT USER_NO,%1 FROM QxUser ORDER BY USER_NO").arg(QLatin1String(kQxUserColumns)));
    for (const auto& row : rows)
        users.append(QXQxUser(row.toInt(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5),
                              row.text(6), row.text(7), row.text(8), row.text(9), row.text(10)));
    return users;
}

std::optional<QList<QXUserConsRela>> QXQxUserDAO::resultConsSet(const QString&) {
    const QList<QXQxUser> users = resultSet();
    // With no account row the result is nothing, not an empty list, so callers can tell "not
    // signed in" from "no numbers bound".
    if (users.isEmpty()) return std::nullopt;
    QList<QXUserConsRela> conses;
    const QXRowSet rows = exeQuery(
        QStringLiteral("SELECT RELAID,USERNO,CONSNO,CONSNAME,RELAORDER,ELECADDR,ORGNO,KGORGNO,REQUESTE_STATE,"
                       "PREPAYMODE,ISDEFAULT FROM USER_CONS_RELA WHERE USERNO = ? ORDER BY RELAID"),
        {QString::number(users.first().USER_NO())});
    for (const auto& row : rows) {
        QXUserConsRela c(row.toInt("RELAID"), row.text("USERNO"), row.text("CONSNO"), row.text("CONSNAME"),
                         row.text("RELAORDER"), row.text("ELECADDR"), row.text("ORGNO"), row.text("KGORGNO"));
        // These three columns are set after construction because the constructor used here takes
        // only the first eight.
        c.setREQUESTSATES(row.text("REQUESTE_STATE"));
        c.setPREPAYMODE(row.text("PREPAYMODE"));
        c.setISDEFAULT(row.text("ISDEFAULT"));
        conses.append(c);
    }
    return conses;
}

bool QXQxUserDAO::insertObject(const QXQxUser& u) {
    // With a matching USER_NO the whole row is overwritten; otherwise a new row is added and the
    // record's USER_NO is not written.
    if (isExists(QStringLiteral("SELECT COUNT(*) FROM QxUser WHERE USER_NO = ?"), {u.USER_NO()}))
        return updateAtRow(u.USER_NO(), u.USER_DOCUMENTS(), u.USER_NAME(), u.USER_ORG(), u.USER_PHONE(),
                           u.USER_PASSWORD(), u.USER_SIGN(), u.USER_IS_PASSWOED(), u.USER_IS_NOTLOGO(),
                           u.USER_EXPRIE_DATE(), u.USER_AREA());
    return insertWithValues(u.USER_DOCUMENTS(), u.USER_NAME(), u.USER_ORG(), u.USER_PHONE(), u.USER_PASSWORD(),
                            u.USER_SIGN(), u.USER_IS_PASSWOED(), u.USER_IS_NOTLOGO(), u.USER_EXPRIE_DATE(),
                            u.USER_AREA());
}

bool QXQxUserDAO::updateAtRow(qint32 USER_NO, const QString& USER_DOCUMENTS, const QString& USER_NAME,
                              const QString& USER_ORG, const QString& USER_PHONE, const QString& USER_PASSWORD,
                              const QString& USER_SIGN, const QString& USER_IS_PASSWOED,
                              const QString& USER_IS_NOTLOGO, const QString& USER_EXPRIE_DATE,
                              const QString& USER_AREA) {
    // USER_NO is bound last to match the WHERE placeholder after the ten SET values.
    return exeUpdate(QStringLiteral("UPDATE QxUser SET USER_DOCUMENTS = ?,USER_NAME = ?,USER_ORG = ?,USER_PHONE = ?,"
                                    "USER_PASSWORD = ?,USER_SIGN = ?,USER_IS_PASSWOED = ?,USER_IS_NOTLOGO = ?,"
                                    "USER_EXPRIE_DATE = ?,USER_AREA = ? WHERE USER_NO = ?"),
                     {USER_DOCUMENTS, USER_NAME, USER_ORG, USER_PHONE, USER_PASSWORD, USER_SIGN, USER_IS_PASSWOED,
                      USER_IS_NOTLOGO, USER_EXPRIE_DATE, USER_AREA, USER_NO});
}

bool QXQxUserDAO::insertWithValues(const QString& USER_DOCUMENTS, const QString& USER_NAME, const QString& USER_ORG,
                                   const QString& USER_PHONE, const QString& USER_PASSWORD, const QString& USER_SIGN,
                                   const QString& USER_IS_PASSWOED, const QString& USER_IS_NOTLOGO,
                                   const QString& USER_EXPRIE_DATE, const QString& USER_AREA) {
    // The ten placeholders line up with the ten names in kQxUserColumns, and USER_NO is left to
    // the database.
    return exeUpdate(QStringLiteral("INSERT INTO QxUser(%1) VALUES (?,?,?,?,?,?,?,?,?,?)").arg(QLatin1String(kQxUserColumns)),
                     {USER_DOCUMENTS, USER_NAME, USER_ORG, USER_PHONE, USER_PASSWORD, USER_SIGN, USER_IS_PASSWOED,
                      USER_IS_NOTLOGO, USER_EXPRIE_DATE, USER_AREA});
}

bool QXQxUserDAO::addConsNo(const QString& consNo, const QString& CONSNAME, const QString& ORDER,
                            const QString& ELECADDR, const QString& ORGNO, const QString&, const QString& KGOrgNo,
                            const QString& PREPAYMODE, const QString& REQUESTSTATE) {
    // The lookup is by number alone across all accounts, so a number stored under any account
    // blocks the insert.
    if (isExists(QStringLiteral("SELECT COUNT(*) FROM USER_CONS_RELA WHERE CONSNO = ?"), {consNo})) return false;
    const QList<QXQxUser> users = resultSet();
    if (users.isEmpty()) return false;
    return exeUpdate(QStringLiteral("INSERT INTO USER_CONS_RELA(USERNO,CONSNO,CONSNAME,RELAORDER,ELECADDR,ORGNO,"
                                    "KGORGNO,REQUESTE_STATE,PREPAYMODE,ISDEFAULT) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                     {QString::number(users.first().USER_NO()), consNo, CONSNAME, ORDER, ELECADDR, ORGNO, KGOrgNo,
                      REQUESTSTATE, PREPAYMODE, QStringLiteral("0")});
}

bool QXQxUserDAO::deleteAtRow(int) {
    // The statements run in this order, and the account row is deleted last.
    const QList<QXSqlStatement> wipe = {
        {QStringLiteral("DELETE FROM USER_CONS_RELA"), {}},
        {QStringLiteral("DELETE FROM ConsReadElectric"), {}},
        {QStringLiteral("DELETE FROM ConsElectric"), {}},
        {QStringLiteral("DELETE FROM HisMeterRead"), {}},
        {QStringLiteral("DELETE FROM PowerOffNotice WHERE METATYPEID = ?"), {QStringLiteral("i99")}},
        {QStringLiteral("DELETE FROM ConsPrice"), {}},
        {QStringLiteral("DELETE FROM QxUser"), {}},
    };
    bool last = false;
    // Every statement runs even when an earlier one fails, and only the last one's result is
    // returned.
    for (const QXSqlStatement& s : wipe) last = exeUpdate(s.sql, s.binds);
    return last;
}

// The argument is ignored, and every bound row of every account is deleted.
bool QXQxUserDAO::deleteRelaAtRow(int) { return exeUpdate(QStringLiteral("DELETE FROM USER_CONS_RELA")); }

QString QXQxUserDAO::getMD5FromString(const QString& text) { return QXTool::getMD5FromString(text); }
