/*
 * Implements the input checks. Character lists are built once per checker object, and the digit,
 * Luhn and date tests are plain functions. Each message check runs its tests in a fixed order and
 * returns the first failing message or OK. checkLogin and checkSMSMdn share phoneProblem for the
 * phone part. checkMdn and checkMdnisMobile overwrite phonenumStr on each call, so after a failed
 * checkMdn the text returned is the one it just set.
 */
#include "WalvexValidateCheck.h"
#include <QDate>
#include "Clock.h"

namespace {
const QString kMarks = QStringLiteral(".,;:!@/()[]{}|#$%^&<>?'+-*\\\"");
const QString kUpper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kLower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kDigits = QStringLiteral("0123456789");

// Splits text into one-character strings, so the INVALID_* lists can be searched with
// contains(QString(c)).
QStringList characters(const QString& text) {
    QStringList list;
    for (const QChar c : text) list << QString(c);
    return list;
}

// Precondition: from + length must not exceed text.size(); callers pass 0..17 only after a size
// check, or the text's whole length.
bool allDigits(const QString& text, int from, int length) {
    for (int i = from; i < from + length; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

const QStringList kRegions{"11", "12", "13", "14", "15", "21", "22", "23", "31", "32", "33", "34",
                           "35", "36", "37", "41", "42", "43", "44", "45", "46", "50", "51", "52",
                           "53", "54", "61", "62", "63", "64", "65", "71", "81", "82", "91"};
} // namespace

// Each INVALID_* list holds one entry per character of its groups; for example, INVALID_CS has 26
// + 26 + 10 = 62 entries.
WalvexValidateCheck::WalvexValidateCheck()
    : PHONE_PREFIX{"134", "135", "136", "137", "138", "139", "150", "151", "152",
                   "157", "158", "159", "182", "183", "184", "187", "188", "147"},
      INVALID_CH_CN(characters(kUpper + kLower + kDigits + kMarks)),
      INVALID_LOGIN_PWD(characters(" " + kMarks)),
      INVALID_PAY_PWD(characters(" " + kUpper + kLower + kMarks)),
      INVALID_CS(characters(kUpper + kLower + kDigits)),
      LOGIN_PWSSWORD_RULE(QStringLiteral(
          "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ`~!@#$%^&*()_+-=[]\\{}|;':,./<>?")) {}

bool WalvexValidateCheck::checkMdn(const QString& text) {
    phonenumStr = QStringLiteral("请输入正确的11位手机号码！");
    return text.size() == 11;
}

// The 1349 test comes before the prefix lookup, so "13491234567" is refused even though its prefix
// "134" is in PHONE_PREFIX.
bool WalvexValidateCheck::checkMdnisMobile(const QString& text) {
    phonenumStr = QStringLiteral("请输入11位中国移动手机号码！");
    return text.size() == 11 && !text.startsWith(QLatin1String("1349")) && PHONE_PREFIX.contains(text.left(3));
}

// The weighted digit sum modulo 11 indexes the check-character string. Example: seventeen '1'
// digits give 7+9+10+5+8+4+2+1+6+3+7+9+10+5+8+4+2 = 100, and 100 % 11 = 1, which selects '0'.
QChar WalvexValidateCheck::idCheckCharacter(const QString& first17) {
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    // A shorter input only contributes fewer terms, so no index past the text's end is read.
    for (int i = 0; i < 17 && i < first17.size(); ++i) {
        const QChar c = first17[i];
        sum += (c >= '0' && c <= '9' ? c.digitValue() : 0) * weights[i];
    }
    return QStringLiteral("10X98765432")[sum % 11];
}

bool WalvexValidateCheck::validateIDCardNumber(const QString& text) const {
    const QString id = text.trimmed();
    // Size and region are checked before allDigits, which needs 17 readable characters.
    if (id.size() != 18 || !kRegions.contains(id.left(2))) return false;
    if (id[0] == '0' || !allDigits(id, 0, 17)) return false;
    const QChar last = id[17];
    // A lower-case x passes this line, but idCheckCharacter only yields upper-case 'X', so it
    // fails the final comparison.
    if (!(last.isDigit() && last.unicode() < 128) && last != 'X' && last != 'x') return false;
    // A real date (Gregorian leap years), born from 1900 on and not in the future.
    const QDate birth(id.mid(6, 4).toInt(), id.mid(10, 2).toInt(), id.mid(12, 2).toInt());
    // Characters 6..9 are the year, 10..11 the month and 12..13 the day, all known to be digits.
    // An impossible day such as month 02 day 30 makes the QDate invalid. A birth date of today
    // passes and tomorrow fails.
    if (!birth.isValid() || birth.year() < 1900 || birth > pf::Clock::current().now().date()) return false;
    return idCheckCharacter(id.left(17)) == last;
}

// Walks from the rightmost digit and doubles every second one; a doubled value of 10 or more loses
// 9. Example: "79927398713" sums to 70 and passes. A non-digit counts 0, and the empty text sums
// to 0 and passes.
bool WalvexValidateCheck::checkBankCardNum(const QString& text) {
    int sum = 0;
    bool doubled = false;
    for (int i = int(text.size()) - 1; i >= 0; --i) {
        const QChar c = text[i];
        int v = (c >= '0' && c <= '9') ? c.digitValue() : 0;
        if (doubled) {
            v *= 2;
            if (v >= 10) v -= 9;
        }
        sum += v;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

// Null text fails; empty text passes, since no character is found in INVALID_CH_CN.
bool WalvexValidateCheck::checkCN(const QString& text) const {
    if (text.isNull()) return false;
    for (const QChar c : text)
        if (INVALID_CH_CN.contains(QString(c))) return false;
    return true;
}

bool WalvexValidateCheck::checkCommonService(const QString& text) const {
    if (text.isNull()) return false;
    return text.isEmpty() || INVALID_CS.contains(QString(text[0]));
}

// Empty text fails, and each character must lie in ASCII '0'..'9', so full-width digits fail.
bool WalvexValidateCheck::checkNum(const QString& text) {
    return !text.isEmpty() && allDigits(text, 0, int(text.size()));
}

// Only digits and dots are allowed, and the text must not start with a dot; several dots are not
// refused here.
bool WalvexValidateCheck::checkFloatMoney(const QString& text) {
    if (text.isEmpty() || text[0] == '.') return false;
    for (const QChar c : text)
        if (c != '.' && (c < '0' || c > '9')) return false;
    return true;
}

bool WalvexValidateCheck::checkMoney(const QString& text) {
    if (!checkFloatMoney(text) || text.toDouble() <= 0) return false;
    if (text[0] == '0') return text.startsWith(QLatin1String("0."));
    return !text.endsWith('.');
}

// Null text fails and empty text passes; any one of #%&*<>^ refuses the text.
bool WalvexValidateCheck::checkRMK(const QString& text) {
    if (text.isNull()) return false;
    for (const QChar c : text)
        if (QStringLiteral("#%&*<>^").contains(c)) return false;
    return true;
}

// Each character must appear in LOGIN_PWSSWORD_RULE, so a space, a double quote or any non-ASCII
// character fails.
bool WalvexValidateCheck::checkLoginPassword(const QString& text) const {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!LOGIN_PWSSWORD_RULE.contains(c)) return false;
    return true;
}

// An empty result means the phone is acceptable. checkMdn also runs for its side effect, setting
// phonenumStr to the 11-digit message that is returned.
QString WalvexValidateCheck::phoneProblem(const QString& phone, const QString& missing) {
    if (phone.isEmpty()) return missing;
    if (!checkMdn(phone)) return phonenumStr;
    if (!checkNum(phone)) return QStringLiteral("手机号码存在非法字符！");
    return {};
}

QString WalvexValidateCheck::checkLogin(const QString& phone, const QString& password) {
    const QString problem = phoneProblem(phone, QStringLiteral("请输入手机号码！"));
    if (!problem.isEmpty()) return problem;
    // Only the length is tested here; the password must be exactly 6 characters of any kind.
    if (password.isEmpty()) return QStringLiteral("请输入支付密码");
    if (password.size() < 6) return QStringLiteral("支付密码位数不足！");
    if (password.size() > 6) return QStringLiteral("支付密码位数超过6位");
    return OK;
}

QString WalvexValidateCheck::checkSMSMdn(const QString& phone, bool isSelectAgreeProtol) {
    const QString problem = phoneProblem(phone, QStringLiteral("请输入手机号码！"));
    if (!problem.isEmpty()) return problem;
    if (!isSelectAgreeProtol) return QStringLiteral("请查看并选择同意开户协议，再获取短信校验码。");
    return OK;
}

// Unlike phoneProblem, this skips the digit test, so an 11-character phone containing letters goes
// on to the SMS-code check.
QString WalvexValidateCheck::checkRegisterFirst(const QString& phone, const QString& smsCode, bool checkFlag) {
    if (phone.isEmpty()) return QStringLiteral("请输入手机号码");
    if (!checkMdn(phone)) return phonenumStr;
    if (smsCode.size() != 6) return QStringLiteral("请输入6位短信校验码！");
    if (!checkFlag) return QStringLiteral("请查看并同意开户协议，再申请注册。");
    return OK;
}

QString WalvexValidateCheck::checkRegisterSecForLoginPwd(const QString& password, const QString& repeat) const {
    // The order fixes the message: a 5-character password that differs from its repeat reports the
    // length.
    if (password.size() < 6 || password.size() > 16) return QStringLiteral("输入6－16位的登录密码！");
    if (password != repeat) return QStringLiteral("两次输入的登录密码不同，请重新输入！");
    if (!checkLoginPassword(password)) return QStringLiteral("登录密码是6－16位数字，字母，字符组合");
    return OK;
}

QString WalvexValidateCheck::checkRegisterSecForPayPwd(const QString& password, const QString& repeat) const {
    // Length comes first, then equality, then digits only, so "12a456" typed twice gets the
    // pure-digit message.
    if (password.size() != 6) return QStringLiteral("输入6位数字的支付密码");
    if (password != repeat) return QStringLiteral("两次输入的支付密码不同，请重新输入");
    if (!checkNum(password)) return QStringLiteral("支付密码为6位纯数字");
    return OK;
}

// Only the length and the check character are tested; non-digits among the first 17 count 0. The
// literal "ok" equals OK because this static method cannot read the member.
QString WalvexValidateCheck::checkIDNoForCreaditCard(const QString& idNo) {
    if (idNo.size() != 18) return QStringLiteral("身份证号码位数错误。");
    if (idCheckCharacter(idNo.left(17)) != idNo[17]) return QStringLiteral("身份证号码有误");
    return QStringLiteral("ok");
}
