/*
 * Builds the form parameters of the wallet requests. Each builder names its data fields and
 * values, and seal() turns them into a message. envelopeText() then wraps that message in a header
 * with platform, session and version fields as JSON text, sent as the single form field "data".
 * Builders that carry passwords or tokens go through sealWithSecrets(), which returns nothing when
 * any named secret is empty. mergedReply reads the matching "header"/"data" pair on the reply
 * side. Two helpers at the end make a serial number and the device's IPv4 address.
 */
#include "WalvexBuildJsonString.h"
#include <QNetworkInterface>
#include "Device.h"
#include "WalVexTools.h"
#include "WalvexUserEntity.h"

// Pairs keys with values by position. A missing or null value becomes an empty string, values
// beyond the keys are ignored, and no keys at all give nothing: for keys {A, B} and values {"x"},
// B gets "".
std::optional<WalvexMessage> WalvexBuildJsonString::buildMessage(const QStringList& keys, const QStringList& values) {
    if (keys.isEmpty()) return std::nullopt;
    WalvexMessage data;
    for (int i = 0; i < keys.size(); ++i) {
        const QString value = values.value(i);
        data.set(keys[i], value.isNull() ? QStringLiteral("") : value);
    }
    return data;
}

QByteArray WalvexBuildJsonString::envelopeText(const WalvexMessage& data, const WalvexMessage& header) {
    WalvexMessage h = header;
    // Added on every envelope. The header's session below comes from the user entity, independent
    // of any sessionId a builder puts into data.
    h.set(QStringLiteral("PLAT"), QStringLiteral("2"));
    // The builders' empty placeholder is replaced by the session, or dropped when there is none.
    const auto& session = WalvexUserEntity::Instance().SESSIONID;
    if (session) h.set(QStringLiteral("SESSIONID"), *session);
    else h.remove(QStringLiteral("SESSIONID"));
    h.set(QStringLiteral("CLIENTVERSION"), pf::Device::systemVersion());
    h.set(QStringLiteral("APPVERSION"), QStringLiteral("1.0"));
    h.set(QStringLiteral("SDKVERSION"), QStringLiteral("1.0"));

    QByteArray out;
    // Only a capacity guess of 256 bytes plus 48 per member: a header of five members and data of
    // three reserves 256 + 48 × 8 = 640, and longer text just grows the array.
    out.reserve(256 + 48 * (h.size() + data.size()));
    // The envelope is written by hand as a JSON object with "header" then "data"; the 4 given to
    // writeJson matches the four spaces written before these keys.
    out += "{\n    \"header\": ";
    h.writeJson(out, 4);
    out += ",\n    \"data\": ";
    data.writeJson(out, 4);
    out += "\n}";
    return out;
}

WalvexParams WalvexBuildJsonString::dicToJsonData(const WalvexMessage& data, const WalvexMessage& header) {
    // The whole envelope travels as the text of one form field named "data".
    return {{QStringLiteral("data"), QString::fromUtf8(envelopeText(data, header))}};
}

WalvexParams WalvexBuildJsonString::seal(const QStringList& keys, const QStringList& values) {
    WalvexMessage header;
    header.set(QStringLiteral("SESSIONID"), QStringLiteral(""));
    // Empty keys give no message, and the envelope is still built around empty data.
    return dicToJsonData(buildMessage(keys, values).value_or(WalvexMessage()), header);
}

std::optional<WalvexParams> WalvexBuildJsonString::sealWithSecrets(const QStringList& keys, const QStringList& values,
                                                                   const QStringList& secrets) {
    // Each secret is looked up by key name, and an empty value refuses the whole request before
    // anything is built. A name not among the keys reads as empty (index -1) and refuses too.
    // Fields not named as secrets may be empty.
    for (const QString& secret : secrets)
        if (values.value(keys.indexOf(secret)).isEmpty()) return std::nullopt;
    return seal(keys, values);
}

WalvexParams WalvexBuildJsonString::getServicerTimeJsonString() { return seal({"DATA_TYPE"}, {"01"}); }

std::optional<WalvexParams> WalvexBuildJsonString::getLoginJsonString(const QString& usrId, const QString& email,
                                                                      const QString& psw) {
    // Refused only for an empty LOGPSW; an empty user id or email is sent as an empty field.
    return sealWithSecrets({"USRID", "REG_EMAIL", "LOGPSW"}, {usrId, email, psw}, {"LOGPSW"});
}

WalvexParams WalvexBuildJsonString::getUpdateAccountMsgJsonString(const QString& sessionId) {
    // This SESSIONID goes into data; the header gets its own from the user entity.
    return seal({"SESSIONID"}, {sessionId});
}

WalvexParams WalvexBuildJsonString::detectionThePhoneExistsStatus(const QString& mblNo) {
    return seal({"MBL_NO"}, {mblNo});
}

std::optional<WalvexParams> WalvexBuildJsonString::getRegisterJsonString(const QString& usrId, const QString& regEmail,
                                                                         const QString& loginPwd, const QString& payPwd,
                                                                         const QString& userName, const QString& idCard,
                                                                         const QString& date) {
    // Both passwords must be present; the names, id and date may be empty.
    return sealWithSecrets({"USRID", "REG_EMAIL", "LOG_PSWD", "PAY_PSWD", "USERNAME", "CENNO", "CERTNOEXPDATE"},
                           {usrId, regEmail, loginPwd, payPwd, userName, idCard, date}, {"LOG_PSWD", "PAY_PSWD"});
}

std::optional<WalvexParams> WalvexBuildJsonString::getResetLoginPwdMsgJsonString(const QString& idNo,
                                                                                 const QString& novLoginPwd,
                                                                                 const QString& userId,
                                                                                 const QString& token) {
    // The new password and the token are required; the argument called userId is sent as MBL_NO.
    return sealWithSecrets({"ID_NO", "NEWLOGPSW", "MBL_NO", "TOKEN"}, {idNo, novLoginPwd, userId, token},
                           {"NEWLOGPSW", "TOKEN"});
}

WalvexParams WalvexBuildJsonString::registerMessageCodeWithMblno(const QString& mblNo, const QString& userType,
                                                                 const QString& sessionId) {
    return seal({"MBL_NO", "USETYP", "SESSIONID"}, {mblNo, userType, sessionId});
}

WalvexParams WalvexBuildJsonString::getVIPMessageWithMBL_NO(const QString& mblNo, const QString& useTyp,
                                                            const QString& sessionId) {
    // Same fields in the same order as registerMessageCodeWithMblno and
    // checkMessageCodeWithUserID; only the builder's name differs.
    return seal({"MBL_NO", "USETYP", "SESSIONID"}, {mblNo, useTyp, sessionId});
}

WalvexParams WalvexBuildJsonString::checkMessageCodeWithUserID(const QString& mblNo, const QString& useTyp,
                                                               const QString& sessionId) {
    return seal({"MBL_NO", "USETYP", "SESSIONID"}, {mblNo, useTyp, sessionId});
}

WalvexParams WalvexBuildJsonString::sendCapMsgWith(const QString& sessionId, const QString& orderNo,
                                                   const QString& cardId, const QString& useTyp) {
    // Argument order differs from field order: sessionId is the first argument but the last field.
    return seal({"ORDERNO", "CARDID", "USETYP", "SESSIONID"}, {orderNo, cardId, useTyp, sessionId});
}

WalvexParams WalvexBuildJsonString::getRegisterPhoneCodeJsonString(const QString& mblNo, const QString& userType,
                                                                   const QString& smsCode, const QString& sessionId) {
    // Same fields as checkMessageCodeWithMblno, with smsCode sent as MSGPSW.
    return seal({"MBL_NO", "USETYP", "MSGPSW", "SESSIONID"}, {mblNo, userType, smsCode, sessionId});
}

WalvexParams WalvexBuildJsonString::checkMessageCodeWithMblno(const QString& mblNo, const QString& userType,
                                                              const QString& msgPsw, const QString& sessionId) {
    return seal({"MBL_NO", "USETYP", "MSGPSW", "SESSIONID"}, {mblNo, userType, msgPsw, sessionId});
}

WalvexParams WalvexBuildJsonString::getOrderWithXmlStr(const QString& orderXml) { return seal({"ORDERXML"}, {orderXml}); }
// Identical to getOrderWithXmlStr.
WalvexParams WalvexBuildJsonString::getOrderWithXmlStr1(const QString& orderXml) { return seal({"ORDERXML"}, {orderXml}); }
WalvexParams WalvexBuildJsonString::getOrderWithLDTStr(const QString& orderStr) { return seal({"ORDERSTR"}, {orderStr}); }

std::optional<WalvexParams> WalvexBuildJsonString::getAccountPayJsonString(const QString& sessionId,
                                                                           const QString& ordNo, const QString& payPwd,
                                                                           const QString& msgPsw) {
    // Only PAY_PWD is required; an empty MSGPSW is sent as an empty field.
    return sealWithSecrets({"SESSIONID", "ORDNO", "PAY_PWD", "MSGPSW"}, {sessionId, ordNo, payPwd, msgPsw},
                           {"PAY_PWD"});
}

std::optional<WalvexParams> WalvexBuildJsonString::getQuickCardPayJsonString(const QString& sessionId,
                                                                             const QString& orderNo,
                                                                             const QString& payPwd,
                                                                             const QString& msgPsw,
                                                                             const QString& cardId,
                                                                             const QString& txnId) {
    // As getAccountPayJsonString with CARDID and TXNID added; again only PAY_PWD is checked.
    return sealWithSecrets({"SESSIONID", "ORDNO", "PAY_PWD", "MSGPSW", "CARDID", "TXNID"},
                           {sessionId, orderNo, payPwd, msgPsw, cardId, txnId}, {"PAY_PWD"});
}

WalvexParams WalvexBuildJsonString::bankPayWithORDNO(const QString& ordNo, const QString& bnkNo, const QString& crdTyp,
                                                     const QString& idNo, const QString& bnkCrdNo,
                                                     const QString& cardHolder, const QString& cvn2,
                                                     const QString& crdExpDt, const QString& bnkPhone,
                                                     const QString& smsCd, const QString& sessionId) {
    // Sealed without a secret check, so any of the eleven values may go out empty, CVN2 and SMSCD
    // included.
    return seal({"ORDNO", "BNKNO", "CRDTYP", "ID_NO", "BNKCRDNO", "CARDHOLDER", "CVN2", "CRDEXPDT", "BNKPHONE", "SMSCD",
                 "SESSIONID"},
                {ordNo, bnkNo, crdTyp, idNo, bnkCrdNo, cardHolder, cvn2, crdExpDt, bnkPhone, smsCd, sessionId});
}

std::optional<WalvexParams> WalvexBuildJsonString::getVIPRegisterWithUsrId(
    const QString& usrId, const QString& logPswd, const QString& payPswd, const QString& userName,
    const QString& msgPsw, const QString& shopLoginAccount, const QString& accessMerchantNo) {
    // Both passwords must be present; MSGPSW and the shop fields may be empty.
    return sealWithSecrets(
        {"USRID", "LOG_PSWD", "PAY_PSWD", "USERNAME", "MSGPSW", "SHOPLOGINACCOUNT", "ACCESSMERCHANTNO"},
        {usrId, logPswd, payPswd, userName, msgPsw, shopLoginAccount, accessMerchantNo}, {"LOG_PSWD", "PAY_PSWD"});
}

std::optional<WalvexParams> WalvexBuildJsonString::getVIPBindingAccountWithUSRID(const QString& usrId,
                                                                                 const QString& logPswd,
                                                                                 const QString& msgPsw,
                                                                                 const QString& shopLoginAccount,
                                                                                 const QString& accessMerchantNo) {
    // LOG_PSWD is listed first here and is the only value required.
    return sealWithSecrets({"LOG_PSWD", "USRID", "MSGPSW", "SHOPLOGINACCOUNT", "ACCESSMERCHANTNO"},
                           {logPswd, usrId, msgPsw, shopLoginAccount, accessMerchantNo}, {"LOG_PSWD"});
}

WalvexParams WalvexBuildJsonString::getBankLogoMsgJsonString(const QString& sessionId, const QString& busTyp,
                                                             const QString& cardType) {
    // Sends both BUS_TYP and CRDTYP, where getBindBankMsgJsonString sends only the business type.
    return seal({"SESSIONID", "BUS_TYP", "CRDTYP"}, {sessionId, busTyp, cardType});
}

WalvexParams WalvexBuildJsonString::checkMsgJsonString(const QString& sessionId, const QString& crdNo) {
    return seal({"SESSIONID", "CRD_NO"}, {sessionId, crdNo});
}

WalvexParams WalvexBuildJsonString::judgeUserWithSession(const QString& sessionId) {
    return seal({"SESSIONID"}, {sessionId});
}

WalvexParams WalvexBuildJsonString::addQuickBankCardWithBankNo(const QString& bankNo, const QString& bankcardNo,
                                                               const QString& bnkPhone, const QString& cardType,
                                                               const QString& crdExpDt, const QString& cvn2,
                                                               const QString& smsCd, const QString& sessionId,
                                                               const QString& name, const QString& idCard) {
    // The holder's name goes as CRDHOLDERNM, not the CARDHOLDER used by bankPayWithORDNO.
    return seal({"BNKNO", "BNKCRDNO", "BNKPHONE", "CRDTYP", "CRDEXPDT", "CVN2", "SMSCD", "SESSIONID", "CRDHOLDERNM",
                 "ID_NO"},
                {bankNo, bankcardNo, bnkPhone, cardType, crdExpDt, cvn2, smsCd, sessionId, name, idCard});
}

WalvexParams WalvexBuildJsonString::getBindBankMsgJsonString(const QString& sessionId, const QString& busTyp) {
    return seal({"SESSIONID", "BUS_TYP"}, {sessionId, busTyp});
}

WalvexParams WalvexBuildJsonString::delCardWithCardID(const QString& cardId, const QString& sessionId) {
    return seal({"CARDID", "SESSIONID"}, {cardId, sessionId});
}

WalvexParams WalvexBuildJsonString::getSendPhoneCodeJsonString(const QString& mblNo, const QString& userType) {
    return seal({"MBL_NO", "USETYP"}, {mblNo, userType});
}

WalvexParams WalvexBuildJsonString::getSendPhoneCodeJsonStringSmsCode(const QString& bnkPhone, const QString& smsCode) {
    return seal({"BNKPHONE", "SMSCD"}, {bnkPhone, smsCode});
}

WalvexParams WalvexBuildJsonString::getRegisterPhoneCodeJsonString(const QString& mblNo, const QString& userType,
                                                                   const QString& smsCode) {
    // Overload without a session: three fields and no SESSIONID in data.
    return seal({"MBL_NO", "USETYP", "MSGPSW"}, {mblNo, userType, smsCode});
}

WalvexParams WalvexBuildJsonString::addQuickBankCardWithBusTyp(const QString& bankNo, const QString& bankcardNo,
                                                               const QString& bnkPhone, const QString& cardType,
                                                               const QString& crdExpDt, const QString& cvn2,
                                                               const QString& smsCd, const QString& sessionId,
                                                               const QString& busTyp) {
    // The same card fields as addQuickBankCardWithBankNo, with BUS_TYP in place of the holder's
    // name and id.
    return seal({"BNKNO", "BNKCRDNO", "BNKPHONE", "CRDTYP", "CRDEXPDT", "CVN2", "SMSCD", "SESSIONID", "BUS_TYP"},
                {bankNo, bankcardNo, bnkPhone, cardType, crdExpDt, cvn2, smsCd, sessionId, busTyp});
}

WalvexParams WalvexBuildJsonString::getVIPMessageWithMBL_NO(const QString& mblNo, const QString& useTyp,
                                                            const QString& sessionId, const QString& msgPsw) {
    // Overload of the three-field builder with MSGPSW appended after SESSIONID.
    return seal({"MBL_NO", "USETYP", "SESSIONID", "MSGPSW"}, {mblNo, useTyp, sessionId, msgPsw});
}

QString WalvexBuildJsonString::getSerlNo() {
    WalVexTools time, id;
    // Two separate WalVexTools instances, one per part: the serial is the first's
    // simulateAndRenderScene() text followed by the second's uuid().
    return time.simulateAndRenderScene() + id.uuid();
}

QString WalvexBuildJsonString::deviceIPAdress() {
    // Starts from kFallbackAddress, which is kept when there is no interface named en0 or when it
    // has no IPv4 entry; an unknown name gives an interface with no address entries.
    QString address = QString::fromLatin1(kFallbackAddress);
    const QNetworkInterface en0 = QNetworkInterface::interfaceFromName(QStringLiteral("en0"));
    for (const QNetworkAddressEntry& entry : en0.addressEntries())
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) address = entry.ip().toString();
    return address;
}
