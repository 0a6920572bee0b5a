#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include "WalvexHttpPostRequest.h"
#include "WalvexMessage.h"

// The form parameters of every wallet request: {"data": envelope}, the envelope being the
// JSON text {"header": {...}, "data": {...}} with every value text.
//
// Each builder pairs the request's data keys, in the catalogue's order, with its arguments
// and seals them with dicToJsonData(). Builders read nothing themselves: callers pass the
// session entity's values and their fields. A null argument is sent as empty text, except
// for a secret (an enciphered password, the reset TOKEN): a request without its secret
// is never sent, so those builders answer nothing and the caller shows kUnbuildable.
//
//   const auto params = WalvexBuildJsonString::getLoginJsonString(account, "", passwordEnvelope);
//   if (!params) return toastResult(WalvexBuildJsonString::kUnbuildable);
//   requestServer(*params, WalvexCatalogue::kLogin, WalvexCatalogue::kCodeLogin);
class WalvexBuildJsonString {
public:
    static constexpr const char* kUnbuildable = "密码加密失败，请重新输入";

    // Keys paired with values by position; nothing for a missing or empty key list.
    // Values missing at the end are sent as empty text.
    static std::optional<WalvexMessage> buildMessage(const QStringList& keys, const QStringList& values);
    // The header completed (PLAT "2", the entity's SESSIONID or none, CLIENTVERSION, APPVERSION
    // and SDKVERSION "1.0"), the envelope written as pretty-printed JSON, returned as {"data": text}.
    static WalvexParams dicToJsonData(const WalvexMessage& data, const WalvexMessage& header);
    // The envelope text alone (what dicToJsonData puts under "data").
    static QByteArray envelopeText(const WalvexMessage& data, const WalvexMessage& header);

    // The catalogue (data keys in the order they are sent).
    static WalvexParams getServicerTimeJsonString();                                           // DATA_TYPE "01"
    static std::optional<WalvexParams> getLoginJsonString(const QString& usrId, const QString& email,
                                                          const QString& psw); // USRID REG_EMAIL LOGPSW
    static WalvexParams getUpdateAccountMsgJsonString(const QString& sessionId);                // SESSIONID
    static WalvexParams detectionThePhoneExistsStatus(const QString& mblNo);                    // MBL_NO
    // USRID REG_EMAIL LOG_PSWD PAY_PSWD USERNAME CENNO CERTNOEXPDATE
    static std::optional<WalvexParams> getRegisterJsonString(const QString& usrId, const QString& regEmail,
                                                             const QString& loginPwd, const QString& payPwd,
                                                             const QString& userName, const QString& idCard,
                                                             const QString& date);
    // ID_NO NEWLOGPSW MBL_NO TOKEN
    static std::optional<WalvexParams> getResetLoginPwdMsgJsonString(const QString& idNo, const QString& novLoginPwd,
                                                                     const QString& userId, const QString& token);
    // MBL_NO USETYP SESSIONID
    static WalvexParams registerMessageCodeWithMblno(const QString& mblNo, const QString& userType,
                                                     const QString& sessionId);
    static WalvexParams getVIPMessageWithMBL_NO(const QString& mblNo, const QString& useTyp, const QString& sessionId);
    static WalvexParams checkMessageCodeWithUserID(const QString& mblNo, const QString& useTyp,
                                                   const QString& sessionId);
    // ORDERNO CARDID USETYP SESSIONID (the session comes first among the arguments)
    static WalvexParams sendCapMsgWith(const QString& sessionId, const QString& orderNo, const QString& cardId,
                                       const QString& useTyp);
    // MBL_NO USETYP MSGPSW SESSIONID
    static WalvexParams getRegisterPhoneCodeJsonString(const QString& mblNo, const QString& userType,
                                                       const QString& smsCode, const QString& sessionId);
    static WalvexParams checkMessageCodeWithMblno(const QString& mblNo, const QString& userType,
                                                  const QString& msgPsw, const QString& sessionId);
    static WalvexParams getOrderWithXmlStr(const QString& orderXml);   // ORDERXML
    static WalvexParams getOrderWithXmlStr1(const QString& orderXml);  // ORDERXML
    static WalvexParams getOrderWithLDTStr(const QString& orderStr);   // ORDERSTR
    // SESSIONID ORDNO PAY_PWD MSGPSW
    static std::optional<WalvexParams> getAccountPayJsonString(const QString& sessionId, const QString& ordNo,
                                                               const QString& payPwd, const QString& msgPsw);
    // SESSIONID ORDNO PAY_PWD MSGPSW CARDID TXNID
    static std::optional<WalvexParams> getQuickCardPayJsonString(const QString& sessionId, const QString& orderNo,
                                                                 const QString& payPwd, const QString& msgPsw,
                                                                 const QString& cardId, const QString& txnId);
    // ORDNO BNKNO CRDTYP ID_NO BNKCRDNO CARDHOLDER CVN2 CRDEXPDT BNKPHONE SMSCD SESSIONID
    static WalvexParams bankPayWithORDNO(const QString& ordNo, const QString& bnkNo, const QString& crdTyp,
                                         const QString& idNo, const QString& bnkCrdNo, const QString& cardHolder,
                                         const QString& cvn2, const QString& crdExpDt, const QString& bnkPhone,
                                         const QString& smsCd, const QString& sessionId);
    // USRID LOG_PSWD PAY_PSWD USERNAME MSGPSW SHOPLOGINACCOUNT ACCESSMERCHANTNO
    static std::optional<WalvexParams> getVIPRegisterWithUsrId(const QString& usrId, const QString& logPswd,
                                                               const QString& payPswd, const QString& userName,
                                                               const QString& msgPsw, const QString& shopLoginAccount,
                                                               const QString& accessMerchantNo);
    // LOG_PSWD USRID MSGPSW SHOPLOGINACCOUNT ACCESSMERCHANTNO (the account comes first among the arguments)
    static std::optional<WalvexParams> getVIPBindingAccountWithUSRID(const QString& usrId, const QString& logPswd,
                                                                     const QString& msgPsw,
                                                                     const QString& shopLoginAccount,
                                                                     const QString& accessMerchantNo);
    // SESSIONID BUS_TYP CRDTYP
    static WalvexParams getBankLogoMsgJsonString(const QString& sessionId, const QString& busTyp,
                                                 const QString& cardType);
    static WalvexParams checkMsgJsonString(const QString& sessionId, const QString& crdNo); // SESSIONID CRD_NO
    static WalvexParams judgeUserWithSession(const QString& sessionId);                      // SESSIONID
    // BNKNO BNKCRDNO BNKPHONE CRDTYP CRDEXPDT CVN2 SMSCD SESSIONID CRDHOLDERNM ID_NO
    static WalvexParams addQuickBankCardWithBankNo(const QString& bankNo, const QString& bankcardNo,
                                                   const QString& bnkPhone, const QString& cardType,
                                                   const QString& crdExpDt, const QString& cvn2, const QString& smsCd,
                                                   const QString& sessionId, const QString& name,
                                                   const QString& idCard);
    static WalvexParams getBindBankMsgJsonString(const QString& sessionId, const QString& busTyp); // SESSIONID BUS_TYP
    static WalvexParams delCardWithCardID(const QString& cardId, const QString& sessionId);      // CARDID SESSIONID

    // Builders no screen calls; they pair their keys the same way.
    static WalvexParams getSendPhoneCodeJsonString(const QString& mblNo, const QString& userType); // MBL_NO USETYP
    static WalvexParams getSendPhoneCodeJsonStringSmsCode(const QString& bnkPhone,
                                                          const QString& smsCode); // BNKPHONE SMSCD
    static WalvexParams getRegisterPhoneCodeJsonString(const QString& mblNo, const QString& userType,
                                                       const QString& smsCode); // MBL_NO USETYP MSGPSW
    // BNKNO BNKCRDNO BNKPHONE CRDTYP CRDEXPDT CVN2 SMSCD SESSIONID BUS_TYP
    static WalvexParams addQuickBankCardWithBusTyp(const QString& bankNo, const QString& bankcardNo,
                                                   const QString& bnkPhone, const QString& cardType,
                                                   const QString& crdExpDt, const QString& cvn2, const QString& smsCd,
                                                   const QString& sessionId, const QString& busTyp);
    // MBL_NO USETYP SESSIONID MSGPSW
    static WalvexParams getVIPMessageWithMBL_NO(const QString& mblNo, const QString& useTyp, const QString& sessionId,
                                                const QString& msgPsw);

    // A serial text: the time serial followed by a random identifier (WalVexTools).
    static QString getSerlNo();
    // The device's IPv4 address on "en0" (the last one listed), or kFallbackAddress.
    static QString deviceIPAdress();
    static constexpr const char* kFallbackAddress = "192.168.1.100";

private:
    static WalvexParams seal(const QStringList& keys, const QStringList& values);
    // Nothing when one of the values under `secrets` is null or empty.
    static std::optional<WalvexParams> sealWithSecrets(const QStringList& keys, const QStringList& values,
                                                       const QStringList& secrets);
};
