#pragma once
#include <QString>
#include <QStringList>

// The wallet's checks of what the user types. The screens use checkMdn() and
// validateIDCardNumber(); the others are complete and callable. A check given no text
// (a null QString) answers false, a message check its first message, unless said otherwise.
class WalvexValidateCheck {
public:
    WalvexValidateCheck();

    const QString OK = QStringLiteral("ok");
    QString phonenumStr = QStringLiteral("请输入11位中国移动手机号码！"); // reset by every phone check
    const QStringList PHONE_PREFIX;
    const QStringList INVALID_CH_CN;
    const QStringList INVALID_LOGIN_PWD;
    const QStringList INVALID_PAY_PWD;
    const QStringList INVALID_CS;
    const QString LOGIN_PWSSWORD_RULE;

    // Exactly 11 characters (nothing else is tested).
    bool checkMdn(const QString& text);
    // 11 characters with an accepted prefix, not starting "1349".
    bool checkMdnisMobile(const QString& text);
    // An 18-character identity-card number (blanks around it ignored): region code, a real
    // birth date from 1 January 1900 up to today (by the clock), the check character
    // (ISO 7064 MOD 11-2; a lower-case "x" does not pass).
    bool validateIDCardNumber(const QString& text) const;
    // The Luhn check; the empty text passes.
    static bool checkBankCardNum(const QString& text);
    bool checkCN(const QString& text) const;
    bool checkCommonService(const QString& text) const;
    static bool checkNum(const QString& text);
    static bool checkFloatMoney(const QString& text);
    static bool checkMoney(const QString& text);
    static bool checkRMK(const QString& text);
    bool checkLoginPassword(const QString& text) const;

    // "ok" or the message to show.
    QString checkLogin(const QString& phone, const QString& password);
    QString checkSMSMdn(const QString& phone, bool isSelectAgreeProtol);
    QString checkRegisterFirst(const QString& phone, const QString& smsCode, bool checkFlag);
    QString checkRegisterSecForLoginPwd(const QString& password, const QString& repeat) const;
    QString checkRegisterSecForPayPwd(const QString& password, const QString& repeat) const;
    static QString checkIDNoForCreaditCard(const QString& idNo);

    // The check character of the first 17 characters (a non-digit counts 0).
    static QChar idCheckCharacter(const QString& first17);

private:
    // The shared head of the message checks: phone present, 11 characters, digits only.
    QString phoneProblem(const QString& phone, const QString& missing);
};
