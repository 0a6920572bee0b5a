/*
 * Checks the input validators against a separate reference. For identity numbers, patterns and the
 * Luhn sum, a short python3 function run on the same inputs gives the expected answers, so each
 * case is compared with that rather than with hand-written results. The message checks are tested
 * by table: each case expects the text of the first rule that fails, or ok when none does. The
 * oracle helper sends the inputs as a JSON array on standard input and reads back one boolean per
 * input, in order.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include "QBVaildateCheck.h"
#include "WalletTest.h"
#include "WalvexValidateCheck.h"

namespace {

class ChecksTest : public WalletTest {
protected:
    // Answers of a python3 oracle (a function `check(s)` given in `body`) for every text.
    static QList<bool> oracle(const QString& body, const QStringList& texts) {
        const QString out = python(
            "import json,sys,re,datetime\n" + body +
                "\nprint(json.dumps([bool(check(s)) for s in json.load(sys.stdin)]))",
            QJsonDocument(QJsonArray::fromStringList(texts)).toJson());
        QList<bool> answers;
        for (const QJsonValue& v : QJsonDocument::fromJson(out.toUtf8()).array()) answers << v.toBool();
        return answers;
    }
};

TEST_F(ChecksTest, IdentityNumbersFollowTheDateAndCheckCharacterRules) {
    // The clock stands at 15 June 2026.
    const QStringList ids{
        "110101199003074258",   " 110101199003074258\n", "110101199003074250", "11010119900307425x",
        "440306198508151233",   "110101200001011234",    "110101200002291234", "110101190002291234",
        "110101199602291234",   "110101189912311234",    "110101202606151234", "110101202606161234",
        "110101199013011234",   "990101199003074258",    "11010119900307425",  "110101900307425",
        "010101199003074258",   "1101011990030742X8",    "110101199002301234", "110101200402291234",
    };
    QStringList completed; // give each its proper check character so the date rule is what decides
    for (const QString& id : ids) {
        const QString t = id.trimmed();
        // Only an 18-character text whose first 17 characters are digits and which ends in 1234 is
        // rewritten. The rest, including wrong check characters, the lowercase x and the padded
        // one, pass through unchanged.
        completed << (t.size() == 18 && t.left(17).toStdString().find_first_not_of("0123456789") == std::string::npos &&
                              id.endsWith("1234")
                          ? t.left(17) + WalvexValidateCheck::idCheckCharacter(t.left(17))
                          : id);
    }
    // The reference strips surrounding whitespace and needs a listed two-digit prefix, a first
    // digit of 1 to 9, and a real date from 1900 up to the clock's day. It also needs the
    // character that the weighted digit sum modulo 11 picks from a fixed table.
    const QList<bool> expected = oracle(
        "R={'11','12','13','14','15','21','22','23','31','32','33','34','35','36','37','41','42','43','44','45','46',"
        "'50','51','52','53','54','61','62','63','64','65','71','81','82','91'}\n"
        "W=[7,9,10,5,8,4,2,1,6,3,7,9,10,5,8,4,2]\n"
        "def check(s):\n"
        "  s=s.strip(' \\n\\r\\t')\n"
        "  if len(s)!=18 or s[:2] not in R or not re.fullmatch(r'[1-9][0-9]{16}[0-9X]',s,re.ASCII): return False\n"
        "  try: d=datetime.date(int(s[6:10]),int(s[10:12]),int(s[12:14]))\n"
        "  except ValueError: return False\n"
        "  if d.year<1900 or d>datetime.date(2026,6,15): return False\n"
        "  return '10X98765432'[sum(int(c)*w for c,w in zip(s,W))%11]==s[17]\n",
        completed);
    // A size mismatch means the oracle failed to run or print, and stopping here keeps the loop
    // from indexing past its answers.
    ASSERT_EQ(expected.size(), completed.size());
    WalvexValidateCheck check;
    for (int i = 0; i < completed.size(); ++i)
        EXPECT_EQ(check.validateIDCardNumber(completed[i]), expected[i]) << completed[i].toStdString();
    // The cases the rules exist for.
    EXPECT_TRUE(check.validateIDCardNumber(completed[5]));   // born 2000
    EXPECT_TRUE(check.validateIDCardNumber(completed[6]));   // 29 February 2000
    EXPECT_FALSE(check.validateIDCardNumber(completed[7]));  // 29 February 1900
    EXPECT_FALSE(check.validateIDCardNumber(completed[11])); // tomorrow
    // A lowercase x in the check position is refused.
    EXPECT_FALSE(check.validateIDCardNumber("11010119900307425x"));
}

// Each entry pairs a validator with a python regex, or a Luhn sum, over the same texts. The texts
// include full-width characters and a trailing newline, which fullmatch with re.ASCII refuses.
TEST_F(ChecksTest, PatternsAndLuhnAgreeWithTheOracle) {
    const QStringList texts{"", "123456", "123456789012", "1234567890123", "abcdef", "abcDEF", "abc123", "ABC12345",
                            "abc12!", "12345", "123456\n", "ａｂｃ１２３", "4111111111111111", "4111111111111112",
                            "79927398713", "0", "12a4"};
    struct Case {
        const char* name;
        // A std::function so that static members of both validator classes fit one table.
        std::function<bool(const QString&)> mine;
        const char* python;
    } cases[] = {
        {"all number", QBVaildateCheck::checkLoginPswAllNumber, "def check(s): return re.fullmatch(r'[0-9]{6,12}',s,re.ASCII)"},
        {"all alphabet", QBVaildateCheck::checkLoginPswAllAlphabet,
         "def check(s): return re.fullmatch(r'[A-Za-z]{6,12}',s,re.ASCII)"},
        {"letters and digits", QBVaildateCheck::checkLoginPswVaildate,
         "def check(s): return re.fullmatch(r'(?![0-9]+$)(?![a-zA-Z]+$)[0-9A-Za-z]{6,12}',s,re.ASCII)"},
        {"only digits", WalvexValidateCheck::checkNum, "def check(s): return re.fullmatch(r'[0-9]+',s,re.ASCII)"},
        {"luhn", WalvexValidateCheck::checkBankCardNum,
         "def check(s):\n"
         "  t=0\n"
         "  for i,c in enumerate(reversed(s)):\n"
         "    v=int(c) if c in '0123456789' else 0\n"
         "    if i%2: v=v*2-9 if v*2>=10 else v*2\n"
         "    t+=v\n"
         "  return t%10==0"},
    };
    for (const Case& c : cases) {
        // Names the validator in every failure inside this round.
        SCOPED_TRACE(c.name);
        const QList<bool> expected = oracle(c.python, texts);
        ASSERT_EQ(expected.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i) EXPECT_EQ(c.mine(texts[i]), expected[i]) << texts[i].toStdString();
    }
}

TEST_F(ChecksTest, PhoneMoneyAndCharacterChecks) {
    WalvexValidateCheck check;
    // checkMdn judges only the length of 11, so a letter passes and 10 or 12 characters fail.
    EXPECT_TRUE(check.checkMdn("1380013800a"));
    EXPECT_FALSE(check.checkMdn("1380013800"));
    EXPECT_FALSE(check.checkMdn("138001380001"));
    EXPECT_EQ(check.phonenumStr, "请输入正确的11位手机号码！");
    EXPECT_TRUE(check.checkMdnisMobile("13412345678"));
    EXPECT_FALSE(check.checkMdnisMobile("13492345678"));
    EXPECT_FALSE(check.checkMdnisMobile("13012345678"));
    // After a failure, each phone check leaves its own message in phonenumStr, the later one
    // replacing the earlier.
    EXPECT_EQ(check.phonenumStr, "请输入11位中国移动手机号码！");

    // checkFloatMoney also accepts 0, a leading zero and a trailing dot, which checkMoney refuses;
    // both refuse a leading dot, empty text and letters.
    struct Money { const char* text; bool money; bool floatMoney; } money[] = {
        {"0", false, true}, {"05", false, true}, {"5.", false, true}, {"0.5", true, true}, {"5", true, true},
        {".5", false, false}, {"", false, false}, {"1a", false, false}, {"12.30", true, true}};
    for (const Money& m : money) {
        EXPECT_EQ(WalvexValidateCheck::checkMoney(m.text), m.money) << m.text;
        EXPECT_EQ(WalvexValidateCheck::checkFloatMoney(m.text), m.floatMoney) << m.text;
    }
    EXPECT_TRUE(check.checkCN(""));
    EXPECT_TRUE(check.checkCN("钱包"));
    EXPECT_FALSE(check.checkCN("钱包a"));
    EXPECT_FALSE(check.checkCN("钱\"包"));
    EXPECT_TRUE(WalvexValidateCheck::checkRMK(""));
    EXPECT_FALSE(WalvexValidateCheck::checkRMK("a^b"));
    EXPECT_TRUE(WalvexValidateCheck::checkBankCardNum(""));
    EXPECT_FALSE(check.checkLoginPassword("abc def"));
    EXPECT_FALSE(check.checkLoginPassword("abc\"def"));
    EXPECT_TRUE(check.checkLoginPassword("a~!@#$%^&*()_+-=[]\\{}|;':,./<>?`"));
    // The sizes of the rule character sets are pinned, so a change to any of them shows up here.
    EXPECT_EQ(check.INVALID_CH_CN.size(), 90);
    EXPECT_EQ(check.INVALID_LOGIN_PWD.size(), 29);
    EXPECT_EQ(check.INVALID_PAY_PWD.size(), 81);
    EXPECT_EQ(check.LOGIN_PWSSWORD_RULE.size(), 93);
}

// Each case makes one rule fail and keeps the earlier ones met, so the expected text is that
// rule's message; the last case of each group expects ok.
TEST_F(ChecksTest, MessageChecksAnswerTheFirstFailingRule) {
    WalvexValidateCheck check;
    struct Case { QString got; const char* expected; } cases[] = {
        {check.checkLogin("", "123456"), "请输入手机号码！"},
        {check.checkLogin("1380013800", "123456"), "请输入正确的11位手机号码！"},
        {check.checkLogin("1380013800a", "123456"), "手机号码存在非法字符！"},
        {check.checkLogin("13800138000", ""), "请输入支付密码"},
        {check.checkLogin("13800138000", "12345"), "支付密码位数不足！"},
        {check.checkLogin("13800138000", "1234567"), "支付密码位数超过6位"},
        {check.checkLogin("13800138000", "123456"), "ok"},
        {check.checkSMSMdn("13800138000", false), "请查看并选择同意开户协议，再获取短信校验码。"},
        {check.checkSMSMdn("13800138000", true), "ok"},
        {check.checkRegisterFirst("", "123456", true), "请输入手机号码"},
        {check.checkRegisterFirst("13800138000", "12345", true), "请输入6位短信校验码！"},
        {check.checkRegisterFirst("13800138000", "123456", false), "请查看并同意开户协议，再申请注册。"},
        {check.checkRegisterFirst("13800138000", "123456", true), "ok"},
        {check.checkRegisterSecForLoginPwd("abc12", "abc12"), "输入6－16位的登录密码！"},
        {check.checkRegisterSecForLoginPwd("abc123", "abc124"), "两次输入的登录密码不同，请重新输入！"},
        {check.checkRegisterSecForLoginPwd("abc 123", "abc 123"), "登录密码是6－16位数字，字母，字符组合"},
        {check.checkRegisterSecForLoginPwd("abc123", "abc123"), "ok"},
        {check.checkRegisterSecForPayPwd("12345", "12345"), "输入6位数字的支付密码"},
        {check.checkRegisterSecForPayPwd("123456", "123457"), "两次输入的支付密码不同，请重新输入"},
        {check.checkRegisterSecForPayPwd("12345a", "12345a"), "支付密码为6位纯数字"},
        {check.checkRegisterSecForPayPwd("123456", "123456"), "ok"},
        {WalvexValidateCheck::checkIDNoForCreaditCard("11010119900307425"), "身份证号码位数错误。"},
        {WalvexValidateCheck::checkIDNoForCreaditCard("110101199003074250"), "身份证号码有误"},
        {WalvexValidateCheck::checkIDNoForCreaditCard("110101199003074258"), "ok"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
}

} // namespace
