/*
 * Feeds a fixed run of nine daily readings into a fresh consumption DAO and checks how Calc
 * derives day, month and year use from them. Reading i has total 100+10i, flat 40+4i, and peak and
 * valley 30+3i, so each step between stored days adds 10 to the total and 4 to flat. Calc fills
 * the derived record and also writes the day figures back into the reading it was given.
 */
#include "QXConsElectricDAO.h"
#include "QxTest.h"

// Day, month and year use of the latest reading, from the readings stored around it.
class DerivationTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        dao = std::make_unique<QXConsElectricDAO>();
        const QStringList days = {"20251224", "20251225", "20251226", "20260324", "20260325",
                                  "20260326", "20260424", "20260425", "20260426"};
        for (int i = 0; i < days.size(); ++i) {
            QXConsReadElectric r;
            r.setCONS_NO(kConsNo);
            r.setREAD_DATE(days[i]);
            // Totals run 100, 110, … 180 over the nine days in order. The empty J register is left
            // empty on every reading.
            r.setREAD_TXT(QString::number(100 + 10 * i));
            r.setREAD_TXT_J(QStringLiteral(""));
            r.setREAD_TXT_F(QString::number(30 + 3 * i));
            r.setREAD_TXT_P(QString::number(40 + 4 * i));
            r.setREAD_TXT_G(QString::number(30 + 3 * i));
            dao->insertReadObject(r);
        }
    }
    QXConsReadElectric stored(const QString& day) {
        // Reads back the single stored row for exactly that day, so Calc sees the reading as the
        // DAO stores it. first() relies on the day being one of the nine.
        return dao->resultReadSet(kConsNo, day, QStringLiteral("="), QStringLiteral("asc"), 1).first();
    }
    static inline const QString kConsNo = QStringLiteral("0101234567");
    std::unique_ptr<QXConsElectricDAO> dao;
};

// Reading months run from one 25th to the next, and reading years from one 25 December to the
// next. When the start day itself is not stored, the earliest stored day after it is used instead,
// as in the last case, where both month and year start at 20251224.
TEST_F(DerivationTest, ReadingMonthsAndYearsTurnOnThe25th) {
    const struct {
        const char* latest; const char* day; const char* previousDay; const char* monthFrom; const char* month;
        const char* year;
    } cases[] = {
        {"20260425", "10.00", "20260424", "20260325", "30.00", "60.00"}, // the 25th closes a reading month
        {"20260426", "10.00", "20260425", "20260425", "10.00", "70.00"},
        {"20260424", "10.00", "20260326", "20260325", "20.00", "50.00"},
        {"20251226", "10.00", "20251225", "20251225", "10.00", "10.00"}, // a new reading year
        {"20251225", "10.00", "20251224", "20251224", "10.00", "10.00"}, // still the old one
    };
    // Traced for 20260425: the previous stored day is 20260424 (160), so the day is 170-160=10;
    // the month starts at 20260325 (140), giving 30; the year starts at 20251225 (110), giving 60.
    // For 20260424 the previous stored day is 20260326, because the days in between are missing.
    for (const auto& c : cases) {
        QXConsReadElectric r = stored(QString::fromLatin1(c.latest));
        QXConsElectric e;
        // Calc updates r in place, as the H_READ_DATE, SUM_ELECTRIC, P_ELECTRIC and J_ELECTRIC
        // checks below show; the flat day figure is 4.00 in every case.
        dao->Calc(r, e);
        EXPECT_EQ(e.ELECTRIC_DAY(), QString::fromLatin1(c.day)) << c.latest;
        EXPECT_EQ(e.ELECTRIC_BEGIN_DAY(), QString::fromLatin1(c.latest)) << c.latest;
        EXPECT_EQ(e.STEP_WATER(), QString::fromLatin1(c.previousDay)) << c.latest;
        EXPECT_EQ(e.ELECTRIC_END_DAY(), QString::fromLatin1(c.monthFrom)) << c.latest;
        EXPECT_EQ(e.ELECTRIC_MONTH(), QString::fromLatin1(c.month)) << c.latest;
        EXPECT_EQ(e.ELECTRIC_YEAR(), QString::fromLatin1(c.year)) << c.latest;
        EXPECT_EQ(e.STEP_ECONOMY(), QStringLiteral("良")) << c.latest; // flat above peak and valley
        EXPECT_EQ(r.H_READ_DATE(), QString::fromLatin1(c.previousDay));
        EXPECT_EQ(r.SUM_ELECTRIC(), QString::fromLatin1(c.day));
        EXPECT_EQ(r.P_ELECTRIC(), QStringLiteral("4.00"));
        EXPECT_EQ(r.J_ELECTRIC(), QStringLiteral("0.00"));
    }
}

// With nothing stored before 20251224 there is no day figure. Month and year fall back to the
// reading itself, so both come out 0.00 and the month starts on that same day.
TEST_F(DerivationTest, FirstReadingHasNoDayUseButAMonthAndYear) {
    QXConsReadElectric r = stored(QStringLiteral("20251224"));
    QXConsElectric e;
    dao->Calc(r, e);
    EXPECT_TRUE(e.ELECTRIC_DAY().isNull());
    EXPECT_TRUE(e.ELECTRIC_BEGIN_DAY().isNull());
    EXPECT_TRUE(e.STEP_WATER().isNull());
    EXPECT_TRUE(e.STEP_ECONOMY().isNull());
    EXPECT_EQ(r.SUM_ELECTRIC(), QStringLiteral("(null)")); // as stored
    EXPECT_EQ(e.ELECTRIC_MONTH(), QStringLiteral("0.00"));
    EXPECT_EQ(e.ELECTRIC_END_DAY(), QStringLiteral("20251224"));
    EXPECT_EQ(e.ELECTRIC_YEAR(), QStringLiteral("0.00"));

    // Stored, the missing figures read back as "(null)".
    e.setCONS_NO(kConsNo);
    e.setREMAINING_RMB(QStringLiteral("1.00"));
    e.setREMAINING_DATE(QStringLiteral("20251224000000"));
    // Null fields come back from the table as the text "(null)" rather than as null strings.
    dao->insertObject(e);
    EXPECT_EQ(dao->resultSet(kConsNo).first().STEP_ECONOMY(), QStringLiteral("(null)"));
}
