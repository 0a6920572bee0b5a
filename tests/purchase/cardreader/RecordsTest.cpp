/*
 * Checks that QXRequestFileCreator turns its string fields into pipe-separated card-reader records
 * and reads numbers back out of the card files. Each record is its body behind a ten-digit length
 * field and a pipe. Records 43 and 45 take their time stamp from the test clock. Reads from short
 * or broken files fail rather than reading past the end.
 */
#include <gtest/gtest.h>
#include "QXRequestFileCreator.h"
#include "QxTest.h"

namespace {
QXRequestFileCreator cardFiles() {
    QXRequestFileCreator c;
    c.ParmeterFile = "A1";
    c.MoneyFile = "B2";
    c.FeeFile = "C3";
    c.Fee2File = "D4";
    c.ReturnFile = "E5";
    c.ConsNo = "0109876543";
    c.CardNo = "CN";
    c.Random = "RN";
    c.CardInfo = "CI";
    c.ReturnWriteArr4 = "20260615";
    c.ReturnWriteTotalMoney = "10000";
    return c;
}
} // namespace

TEST(CardReaderRecords, LengthFieldExampleOfRecord41) {
    const QXRequestFileCreator c = cardFiles();
    EXPECT_EQ(c.Create41File(), "0000000047|41|E11499401|E114|00000001|103|A1|B2|C3|D4|E5|");
    // The length field counts the body plus one: a 46-character body gives 47, zero-padded to ten
    // digits.
    EXPECT_EQ(QXRequestFileCreator::withLengthField(QString(46, 'x')).left(11), "0000000047|");
    // A body of 9,999,999,999 characters is out of reach; a long one still pads to ten digits.
    EXPECT_EQ(QXRequestFileCreator::withLengthField(QString(12345, 'x')).left(11), "0000012346|");
}

TEST(CardReaderRecords, Records50To52) {
    QXRequestFileCreator c = cardFiles();
    c.OrgNo = "33101";
    // With OrgNo set, its value takes the place of 99401 in the second field (E11499401 becomes
    // E11433101).
    const QString head = "|E11433101|E114|00000001|";
    struct Row {
        QString record, body;
    } rows[] = {
        {c.Create51File(), "51" + head + "103|A1|B2|C3|D4|E5|"},
        {c.Create50File(), "50" + head + "103|0109876543|CN|RN|CI|A1|B2|C3|0000000000|D4|0000000000|E5|"},
        {c.Create52File(), "52" + head + "20260615|103|0109876543|CN|RN|CI|10000|A1|B2|C3|0000000000|D4|0000000000|E5|"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.record.mid(11), row.body);
        // The same rule for every record: length field = body size + 1, right-justified to ten
        // digits with zeros.
        EXPECT_EQ(row.record.left(11), QString::number(row.body.size() + 1).rightJustified(10, '0') + "|");
    }
}

class CardReaderRecordsOnClock : public QxTest {};

TEST_F(CardReaderRecordsOnClock, Records43And45TakeTheClock) {
    // The fixed clock gives the 17-digit stamp yyyyMMddhhmmsszzz, 20260615102030456. Create43File
    // stores it in ChargeNo, and Create45File reuses it.
    clock().setNow(QDateTime(QDate(2026, 6, 15), QTime(10, 20, 30, 456)));
    QXRequestFileCreator c = cardFiles();
    c.Money = "5000";
    EXPECT_EQ(c.Create43File().mid(11),
              "43|E11499401|E114|00000001|103|20260615102030456|0109876543|5000|20260615102030456|CN|RN|CI|");
    EXPECT_EQ(c.ChargeNo, "20260615102030456");
    EXPECT_EQ(c.Create45File().mid(11),
              "45|E11499401|E114|00000001|103|20260615102030456|0109876543|20260615102030456|20260615|5000|5000||");
}

TEST(CardReaderRecords, CountsAndNumbersAreReadWithBounds) {
    QXRequestFileCreator c;
    // A 98-character return file whose card number is the eight hex characters at offset 54:
    // "0000000C" reads as 12.
    c.ReturnFile = QString(54, '0') + "0000000C" + QString(36, '0');
    bool ok = false;
    EXPECT_EQ(c.GetReturnFileCardNo(&ok), 12u);
    EXPECT_TRUE(ok);
    // The write count is read from characters 8 to 15, so "00000003" gives 3; the eight-character
    // file below has no such field and fails.
    c.MoneyFile = "0000138800000003";
    EXPECT_EQ(c.GetCardWriteNo(&ok), 3u);
    EXPECT_TRUE(ok);

    // A short or broken file is a failed read, never a read past its end.
    for (const QString& file : {QString(), QString(60, '0'), QString(54, '0') + "0000000G" + QString(36, '0')}) {
        c.ReturnFile = file;
        ok = true;
        EXPECT_EQ(c.GetReturnFileCardNo(&ok), 0u);
        EXPECT_FALSE(ok) << file.size();
    }
    c.MoneyFile = "00001388";
    EXPECT_EQ(c.GetCardWriteNo(&ok), 0u);
    EXPECT_FALSE(ok);

    // Ninety characters: the meter number is the ten at offset 62 and the customer number the ten
    // at offset 74.
    c.ParmeterFile = QString(62, '0') + "1234567890" + "00" + "0109876543" + "000000";
    EXPECT_EQ(c.cardMeterNo(), "1234567890");
    EXPECT_EQ(c.cardConsNo(), "0109876543");
    // At 80 characters the customer number field is cut off and reads empty, while the meter
    // number still fits.
    c.ParmeterFile.chop(10);
    EXPECT_EQ(c.cardConsNo(), "");
    EXPECT_EQ(c.cardMeterNo(), "1234567890");
}
