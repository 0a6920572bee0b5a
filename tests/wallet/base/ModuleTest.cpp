/*
 * Checks the wallet's shared building blocks without any screen flow: money and colour text
 * parsing, record lists built from reply arrays, a text-field length limit, the look of shared
 * views, serial texts and the drawn code view. Each test builds what it uses locally, except the
 * user entity and the loading overlay. Those are process-wide singletons: the entity is cleared
 * after use, and the overlay is compared by identity.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include "Label.h"
#include "QFColor.h"
#include "QuickBankModel.h"
#include "Screen.h"
#include "TextField.h"
#include "ViewFrame.h"
#include "WalletTest.h"
#include "UItextFieldMaxLengthObserver.h"
#include "WalvexBgView.h"
#include "WalvexLoadingView.h"
#include "WalvexLook.h"
#include "WalvexMoney.h"
#include "WalvexNormalTextField.h"
#include "WalvexUserEntity.h"
#include "creditModel.h"
#include "debitModel.h"
#include "showBankModel.h"

namespace {

// Adds nothing to QxTest. It only groups these tests under one name.
class ModuleTest : public QxTest {};

// Only whole numbers of fen convert, given as digit strings with an optional minus sign or as JSON
// integers. Decimals, spaces, letters, booleans and null all give '0.00'. The point is moved by
// text, so '5' becomes '0.05', and the 18-digit string, past double precision, keeps every digit.
TEST_F(ModuleTest, FenBecomeYuanExactly) {
    struct Case { QJsonValue fen; const char* yuan; } cases[] = {
        {"12345", "123.45"}, {12345, "123.45"}, {"99999999", "999999.99"}, {99999999, "999999.99"},
        {"5", "0.05"},       {"0", "0.00"},     {"-5", "-0.05"},           {"-12345", "-123.45"},
        {"", "0.00"},        {"abc", "0.00"},   {"12.5", "0.00"},          {12.5, "0.00"},
        {QJsonValue(), "0.00"}, {" 12", "0.00"}, {"900719925474099312", "9007199254740993.12"}, {true, "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(WalvexMoney::yuanFromFen(c.fen), c.yuan) << c.yuan;
}

TEST_F(ModuleTest, EntityKeepsNoSessionUntilOneIsWrittenAndTellsEmptyFromNone) {
    auto& entity = WalvexUserEntity::Instance();
    // clear() leaves SESSIONID as an empty optional, which tests false. An optional holding an
    // empty string tests true, so 'no session' and 'empty session' stay distinct. isLoading is
    // true after clear.
    entity.clear();
    EXPECT_FALSE(entity.SESSIONID);
    EXPECT_TRUE(entity.ACTION.isEmpty());
    EXPECT_TRUE(entity.isLoading);
    entity.SESSIONID = QString("");
    EXPECT_TRUE(entity.SESSIONID);
    entity.idCard = "110101199003074258";
    EXPECT_EQ(WalvexUserEntity::Instance().idCard, "110101199003074258");
    // The entity is cleared again so that the idCard written here does not leak into later tests.
    entity.clear();
}

// The string element is skipped, so six elements give five bank records. Quick cards need ISQUICK
// '1', which leaves C1, C2 and C5. Among those, only 'N' marks a debit card, while lower-case 'n'
// and empty count as credit. Debit and credit lists draw only from quick cards, so C3 is left out.
// C2, the one record with ISNEWOPEN, needs rebinding.
TEST_F(ModuleTest, RecordsFillFromReplyElements) {
    const QJsonArray rec = QJsonDocument::fromJson(R"([
        {"BNKNM":"工行","BNKNO":"102","BIND_CRD_ID":"C1","ISQUICK":"1","ISWITHDRAWDEPOSIT":"N","CRDNOLAST":"0123","EXTRA":"x"},
        {"BNKNM":"招行","BNKNO":"308","BIND_CRD_ID":"C2","ISQUICK":"1","ISWITHDRAWDEPOSIT":"n","ISNEWOPEN":"1"},
        {"BNKNM":"建行","BNKNO":"105","BIND_CRD_ID":"C3","ISQUICK":"0","ISWITHDRAWDEPOSIT":"N"},
        {"BNKNM":"农行","BNKNO":"103","BIND_CRD_ID":"C4","ISWITHDRAWDEPOSIT":""},
        {"BNKNM":"中行","BNKNO":"104","BIND_CRD_ID":"C5","ISQUICK":"1","ISWITHDRAWDEPOSIT":""},
        "not an element"
    ])").array();
    const auto banks = showBankModel::listFrom(rec);
    ASSERT_EQ(banks.size(), 5);
    EXPECT_EQ(banks[0].BNKNM, "工行");
    EXPECT_EQ(banks[0].BNKNO, "102");

    const auto quick = QuickBankModel::listFrom(rec);
    ASSERT_EQ(quick.size(), 3);
    EXPECT_EQ(quick[0].BIND_CRD_ID, "C1");
    EXPECT_EQ(quick[0].CRDNOLAST, "0123");
    EXPECT_EQ(quick[0].kindText(), "储蓄卡");
    EXPECT_FALSE(quick[0].needsRebinding());
    EXPECT_EQ(quick[1].kindText(), "信用卡"); // lower-case "n"
    EXPECT_TRUE(quick[1].needsRebinding());
    EXPECT_EQ(quick[2].kindText(), "信用卡"); // empty

    const auto debit = debitModel::listFrom(rec);
    const auto credit = creditModel::listFrom(rec);
    ASSERT_EQ(debit.size(), 1);
    EXPECT_EQ(debit[0].BIND_CRD_ID, "C1");
    ASSERT_EQ(credit.size(), 2);
    EXPECT_EQ(credit[0].BIND_CRD_ID, "C2");
    EXPECT_EQ(credit[1].BIND_CRD_ID, "C5");
    EXPECT_TRUE(QuickBankModel::listFrom(QJsonArray()).isEmpty());
    // A value that is not an array yields an empty list, just as an empty array does.
    EXPECT_TRUE(showBankModel::listFrom(QJsonValue("")).isEmpty());
}

// After any edit, the field keeps the first 11 characters of the resulting text. For example, '9'
// inserted at position 1 of '13800138000' gives twelve characters, '193800138000', which are cut
// to '19380013800'. A backspace on a 15-character text drops one character and then cuts to 11.
TEST_F(ModuleTest, LengthLimitCutsAnEditToItsFirstCharacters) {
    struct Case {
        const char* before;
        int cursor;
        const char* inserted; // nullptr: one character deleted before the cursor
        const char* after;
    };
    // A limit of 11, as the phone fields have.
    const Case cases[] = {
        {"", 0, "13800138000 ", "13800138000"},  // a paste with a trailing space
        {"1380013800", 10, "0", "13800138000"},  // the last character fits
        {"13800138000", 11, "9", "13800138000"}, // one more at the end is cut off
        {"13800138000", 1, "9", "19380013800"},  // in the middle: the end is cut off
        {"13800138000", 11, nullptr, "1380013800"},
        {"138001380001234", 15, nullptr, "13800138000"}, // a longer text set by the program
    };
    for (const Case& c : cases) {
        pf::TextField field;
        UItextFieldMaxLengthObserver::setMaxLength(&field, 11);
        field.setText(QString::fromLatin1(c.before));
        field.setCursorPosition(c.cursor);
        if (c.inserted) field.insertText(QString::fromLatin1(c.inserted));
        else field.deleteBackward();
        EXPECT_EQ(field.text(), QString::fromLatin1(c.after)) << c.before << " + " << (c.inserted ? c.inserted : "⌫");
        // The cursor never ends past the limit.
        EXPECT_LE(field.cursorPosition(), 11);
    }
    pf::TextField field;
    UItextFieldMaxLengthObserver::setMaxLength(&field, 11);
    EXPECT_EQ(UItextFieldMaxLengthObserver::maxLength(&field), 11);

    // Without setMaxLength, maxLength reads 0 and insertion is unlimited.
    pf::TextField free;
    free.insertText("123456789012345");
    EXPECT_EQ(free.text(), "123456789012345");
    EXPECT_EQ(UItextFieldMaxLengthObserver::maxLength(&free), 0);
}

// Surrounding whitespace, a 0x prefix and lower-case digits are accepted. A three-digit text or a
// non-hex text gives fully transparent black rather than failing. The second argument sets the
// opacity. In the components case, '#009c84' splits into 00, 9c and 84, which give 0, 156 and 132.
TEST_F(ModuleTest, ColourTextsParseWithTheirOpacity) {
    const QColor reference = QFColor::WVXKcolorWithHexString("#4B9877", 1.0);
    EXPECT_EQ(reference, QColor(0x4B, 0x98, 0x77));
    EXPECT_EQ(QFColor::WVXKcolorWithHexString(" #4b9877\n", 1.0), reference);
    EXPECT_EQ(QFColor::WVXKcolorWithHexString("0x4b9877", 1.0), reference);
    EXPECT_EQ(QFColor::WVXKcolorWithHexString("#FFF", 1.0), QColor::fromRgbF(0, 0, 0, 0));
    EXPECT_EQ(QFColor::WVXKcolorWithHexString("#GG0000", 1.0), QColor::fromRgbF(0, 0, 0, 0));
    const QColor half = QFColor::WVXKcolorWithHexString("FFFFFF", 0.5);
    EXPECT_EQ(half.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(half.alphaF(), 0.5, 0.01);
    const auto c = QFColor::WVXKRGBWithHexString("#009c84", 1.0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->WVXKR, 0);
    EXPECT_EQ(c->WVXKG, 156);
    EXPECT_EQ(c->WVXKB, 132);
}

// The normal text field sits at y 18 across the full screen width, 50 high, with a 20-point left
// margin. An 80-high panel draws two hairlines, one at its top and one at 40, and the overlay is a
// single shared instance.
TEST_F(ModuleTest, SharedViewsHaveTheirFramesAndLook) {
    WalvexNormalTextField field;
    EXPECT_EQ(pf::frame(&field), QRectF(0, 18, pf::Screen::bounds().width(), 50));
    EXPECT_EQ(field.textMargins().left(), 20);

    WalvexBgView panel(QRectF(0, 100, 320, 80));
    const auto lines = panel.findChildren<QWidget*>("hairline");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(pf::frame(lines[0]).y(), 0);
    EXPECT_EQ(pf::frame(lines[1]).y(), 40);
    // The lower hairline spans the screen's width, not the panel's 320.
    EXPECT_EQ(pf::frame(lines[1]).width(), pf::Screen::bounds().width());

    WalvexLoadingView* overlay = WalvexLoadingView::shareLoadingView();
    EXPECT_EQ(overlay, WalvexLoadingView::shareLoadingView());
    auto* label = overlay->findChild<pf::Label*>("loadingLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "加载中...");
    EXPECT_EQ(pf::frame(overlay->findChild<QWidget*>("loadingPanel")).size(), QSizeF(100, 100));

    EXPECT_FALSE(WalvexLook::image("nav_bg.png").isNull());
    EXPECT_FALSE(WalvexLook::image("back_btn_n (2)@2x.png").isNull());
    // Images are found only by their full file name, with its extension.
    EXPECT_TRUE(WalvexLook::image("nav_bg").isNull()); // by file name only
}

} // namespace

#include "WalVexTools.h"
#include "WalvexBuildJsonString.h"
#include "WalvexDescription.h"

namespace {

// uuid gives 32 upper-case hex characters, different on each call. The time text is the seconds
// value followed by six zeros, which makes 15 characters. getSerlNo is that text plus one uuid, 47
// in all.
TEST_F(ModuleTest, SerialTextsAndDescriptions) {
    WalVexTools tools;
    const QString a = tools.uuid(), b = tools.uuid();
    EXPECT_EQ(a.size(), 32);
    EXPECT_NE(a, b);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(a).hasMatch());
    // 15 June 2026 10:00 Shanghai time is 803 181 600 s after 2001 began (UTC).
    EXPECT_EQ(tools.simulateAndRenderScene(), "803181600000000");
    EXPECT_EQ(tools.lastFrameStartTime, 803181600.0);
    EXPECT_EQ(WalvexBuildJsonString::getSerlNo().size(), 15 + 32);
    EXPECT_FALSE(WalvexBuildJsonString::deviceIPAdress().isEmpty());

    // Empty containers print as their brackets on two lines. Dictionary entries are tab-indented
    // as 'key = value', and array items are separated by a comma and a newline. A view tree prints
    // as nested tags with each frame written as {{x, y}, {w, h}}.
    EXPECT_EQ(WalvexDescription::dictionary({}), "{\n}");
    EXPECT_EQ(WalvexDescription::array({}), "[\n]");
    EXPECT_EQ(WalvexDescription::dictionary({{"A", "1"}}), "{\n\tA = 1\n}");
    EXPECT_EQ(WalvexDescription::array({"x", "y"}), "[\nx,\ny\n]");
    WalvexBgView panel(QRectF(0, 0, 320, 40));
    EXPECT_TRUE(WalvexDescription::searchAllSubviews(&panel).startsWith("<WalvexBgView frame=\"{{0, 0}, {320, 40}}\">\n"));
    EXPECT_TRUE(WalvexDescription::searchAllSubviews(&panel).endsWith("</WalvexBgView>\n"));
}

} // namespace

#include "WalvexPooCodeView.h"

namespace {

// The table holds 62 characters and each code takes four of them. change() draws a new code, and
// more than 15 distinct codes over 20 draws shows that it varies.
TEST_F(ModuleTest, DrawnCodeIsFourTableCharactersAndATouchRedrawsIt) {
    WalvexPooCodeView code(QRectF(0, 0, 80, 30));
    EXPECT_EQ(code.changeArray.size(), 62);
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(QRegularExpression("^[0-9A-Za-z]{4}$").match(code.changeString).hasMatch());
        seen.insert(code.changeString);
        code.change();
    }
    EXPECT_GT(seen.size(), 15);
    EXPECT_FALSE(code.grab().isNull()); // it draws
}

} // namespace
