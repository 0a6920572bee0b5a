#pragma once
#include <QPointer>
#include <QString>
#include <optional>
#include "ViewController.h"

// The wallet's one piece of shared state, reached through Instance(): the session every
// request carries, the order being paid, the signed-in user's details and the values one
// screen hands to the next. Values written by one screen are seen by every later reader,
// across screens and module entries, until overwritten. Main thread only.
//
// A text nobody wrote is a null QString (isNull()), which is not the same as empty text.
// The session identifier says so explicitly: no value leaves "SESSIONID" out of the
// envelope header, empty text is sent as it is.
class WalvexUserEntity {
public:
    static WalvexUserEntity& Instance();

    // Back to the state of a fresh process (module tests start from it).
    void clear();

    std::optional<QString> SESSIONID;  // from the order step, login, mall-member binding, user info
    bool hadLogin = false;             // set by a wallet login, cleared when the module closes
    QPointer<pf::ViewController> control; // the host's page the module was entered from (its container owns it)
    QString sFlag;                     // channel flag of the host ("ldt" for this application)

    // The order being paid.
    QString ordNo;
    QString PAYAMOUNT;                 // fen, as the service wrote it
    QString ACCESSMERCHANTNO;
    QString SHOPLOGINACCOUNT;

    // The signed-in user.
    QString userId;                    // mobile number
    QString drwBal;                    // balance in yuan, "Y.FF" (see setDrwBalFen)
    QString idCard;
    QString userNm;
    QString relFlg;
    QString serverTime;
    QString userNo;
    QString LOG_ACC_STS;
    QString PAY_ACC_STS;
    QString ACTION;

    // Values handed from one screen to the next.
    QString bankNo;                    // the bank chosen in the bank list
    QString loginPwd;                  // enciphered login password of the registration steps
    QString payPwd;                    // enciphered pay password of the registration steps
    QString smsCode;

    // Outcome of the last payment.
    QString orderStatus;
    QString PAYTXNO;

    bool isLoading = true;

    // Stores a balance given in fen ("DRW_BAL", text or number) as "Y.FF".
    void setDrwBalFen(const class QJsonValue& fen);
    // Takes the user's name, phone, relation flag, identity number and session from a
    // user-info reply; a value the reply leaves out or empty never wipes what is held.
    void takeUserInfo(const class QJsonObject& reply);

private:
    WalvexUserEntity() = default;
};
