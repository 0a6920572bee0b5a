/*
 * Tests the balance panel: its remaining money and the time of that figure, the month's use on a
 * three-tier bar, tariff prices and taps. Two static rules, the bar offset and the tariff for a
 * moment, are checked against tables. The fixture places the panel in a 320 x 568 host and writes
 * a balance row through the DAO, and setCurrentCons then makes the panel show it. TearDown turns
 * animations off, so a test that enabled them does not affect the next one.
 */
#include "Animation.h"
#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "QXConsElectricDAO.h"
#include "QXElecCol2View.h"
#include "QxTest.h"
#include "View.h"
#include "ViewFrame.h"

namespace {

class TariffBalancePanelTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        host = std::make_unique<pf::View>(QRectF(0, 0, 320, 568));
        panel = new QXElecCol2View(QRectF(0, 0, 320, 420), host.get());
        host->show();
    }
    void TearDown() override {
        host.reset();
        pf::Animation::setEnabled(false);
        QxTest::TearDown();
    }
    QString text(const char* name) const { return ui::text(pf::viewWithName(panel, QString::fromLatin1(name))); }
    QWidget* view(const char* name) const { return pf::viewWithName(panel, QString::fromLatin1(name)); }
    // The name is fixed; only the customer number and the optional electricity address vary.
    static QXUserConsRela customer(const QString& no, const QString& elecAddr = QString()) {
        QXUserConsRela c;
        c.setCONSNO(no);
        c.setCONSNAME(QStringLiteral("王建国"));
        c.setELECADDR(elecAddr);
        return c;
    }
    // Every stored row has customer number 0101234567, so only a customer with that number finds
    // it. The `end` default is the earlier date and is written to ELECTRIC_END_DAY, and the date
    // label below shows that value first.
    void storeBalance(const char* money, const char* moment, const char* month, const char* end = "20260525",
                      const char* begin = "20260614") {
        QXConsElectric e;
        e.setCONS_NO(QStringLiteral("0101234567"));
        e.setREMAINING_RMB(QString::fromLatin1(money));
        e.setREMAINING_DATE(QString::fromLatin1(moment));
        e.setELECTRIC_MONTH(QString::fromLatin1(month));
        e.setELECTRIC_END_DAY(QString::fromLatin1(end));
        e.setELECTRIC_BEGIN_DAY(QString::fromLatin1(begin));
        QXConsElectricDAO().insertObject(e);
    }

    std::unique_ptr<pf::View> host;
    QXElecCol2View* panel = nullptr;
};

// Up to 180 kWh the offset grows linearly to 113, so 90 gives 56.5. From 180 to 280 it adds 79 per
// 100 kWh, so 230 gives 113 + 39.5 = 152.5. Above that the table fixes points only, with 1100
// giving 268. 180 is still tier 0, and 280 starts tier 2.
TEST(TariffBalanceRules, PointerOffsetAlongTheThreeTierBar) {
    struct Case { double kWh, offset; int tier; };
    for (const Case& c : {Case{0, 0, 0}, Case{90, 56.5, 0}, Case{180, 113, 0}, Case{230, 152.5, 1}, Case{280, 192, 2},
                          Case{780, 241, 2}, Case{1100, 268, 2}}) {
        int tier = -1;
        EXPECT_DOUBLE_EQ(QXElecCol2View::cursorOffset(c.kWh, &tier), c.offset) << c.kWh;
        EXPECT_EQ(tier, c.tier) << c.kWh;
    }
}

// The pairs fix the boundaries: period 12 runs from 07:00 to 22:59. At night the period is 13
// until 25 May and from 26 October, and 11 from 26 May through 25 October.
TEST(TariffBalanceRules, TariffByHourAndSeason) {
    struct Case { QDateTime at; const char* period; const char* text; };
    const Case cases[] = {
        {QDateTime(QDate(2026, 1, 10), QTime(22, 59)), "12", "基础电价0.5224元/度"},
        {QDateTime(QDate(2026, 1, 10), QTime(23, 0)), "13", "基础电价0.2535元/度"},
        {QDateTime(QDate(2026, 7, 10), QTime(6, 59)), "11", "基础电价0.1750元/度"},
        {QDateTime(QDate(2026, 7, 10), QTime(7, 0)), "12", "基础电价0.5224元/度"},
        {QDateTime(QDate(2026, 5, 26), QTime(23, 30)), "11", "基础电价0.1750元/度"},
        {QDateTime(QDate(2026, 5, 25), QTime(23, 30)), "13", "基础电价0.2535元/度"},
        {QDateTime(QDate(2026, 10, 25), QTime(1, 0)), "11", "基础电价0.1750元/度"},
        {QDateTime(QDate(2026, 10, 26), QTime(1, 0)), "13", "基础电价0.2535元/度"},
    };
    for (const Case& c : cases) {
        const auto t = QXElecCol2View::tariffAt(c.at);
        EXPECT_EQ(t.periodCode, QString::fromLatin1(c.period)) << c.at.toString().toStdString();
        // Time code "03" goes with period 12, and "04" with both night periods.
        EXPECT_EQ(t.timeCode, QString::fromLatin1(QString::fromLatin1(c.period) == "12" ? "03" : "04"));
        EXPECT_EQ(t.basicText, QString::fromUtf8(c.text));
    }
}

TEST_F(TariffBalancePanelTest, FillsRemainderAndMonthFromTheStoredBalance) {
    // Money is shown rounded to two places (86.456 → 86.46), the 14-digit moment is shown as date
    // and time, and the month's 236.4 kWh is shown as 236.
    storeBalance("86.456", "20260615103000", "236.4");
    panel->setCurrentCons(customer("0101234567", "0101234567"));
    EXPECT_EQ(text("lbConsNo"), "0101234567");
    EXPECT_EQ(text("lbConsName"), "王建国");
    EXPECT_EQ(text("lbRemandDay"), "2026年06月15日\n10时30分00秒");
    EXPECT_EQ(text("lbRemandMoney"), "￥86.46");
    EXPECT_EQ(text("lbElec"), "236度");
    EXPECT_EQ(text("lbElecDate"), "2026年05月25日-2026年06月14日用电量");
    EXPECT_TRUE(static_cast<pf::Button*>(view("btnRefresh"))->isEnabled());
    // 236.4 kWh lies in the middle tier: (236.4 − 180) / 100 × 79 + 113 = 157.556. The pin's
    // centre adds 20, the bar's left start.
    const double offset = (236.4 - 180) / 100 * 79 + 113;
    EXPECT_DOUBLE_EQ(pf::width(view("imgProgress")), offset);
    EXPECT_DOUBLE_EQ(pf::centerX(view("imgPin")), 20 + offset);
    // The pointer and the head are pictures, not empty views.
    for (const char* name : {"imgPin", "img_head"})
        EXPECT_FALSE(static_cast<pf::ImageView*>(view(name))->image().isNull()) << name;
    // With the use in the middle tier, the first ladder price is drawn green and the second grey.
    EXPECT_EQ(static_cast<pf::Label*>(view("lbladder1Price"))->textColor(), QColor(89, 151, 28));
    EXPECT_EQ(static_cast<pf::Label*>(view("lbladder2Price"))->textColor(), QColor(136, 136, 136));
}

TEST_F(TariffBalancePanelTest, MissingFiguresAndShortNumbers) {
    // "(null)" counts as a missing figure. An 8-digit moment is shown as a date alone, prefixed by
    // "截止". Without a month figure the refresh button is disabled.
    storeBalance("(null)", "20260615", "(null)");
    panel->setCurrentCons(customer("0101234567"));
    EXPECT_EQ(text("lbRemandMoney"), "--");
    EXPECT_EQ(text("lbRemandDay"), "截止2026年06月15日");
    EXPECT_EQ(text("lbElec"), "");
    EXPECT_EQ(text("lbElecDate"), "抱歉，由于网络等原因\r\n暂未获取到电量电费，详情致电96789");
    EXPECT_FALSE(static_cast<pf::Button*>(view("btnRefresh"))->isEnabled());
    // A one-digit customer number leaves the number field empty and clears the money field instead
    // of showing dashes.
    panel->setCurrentCons(customer("1"));
    EXPECT_EQ(text("lbConsNo"), "");
    EXPECT_EQ(text("lbRemandMoney"), "");
}

TEST_F(TariffBalancePanelTest, PointerRunsForOneSecondOnTheClock) {
    pf::Animation::setEnabled(true);
    // 1100 kWh ends at the bar's full offset of 268. The label's centre is 20 further, at 288.
    panel->gotoElecCursor(1100);
    // The model frame takes the end at once; what is drawn runs there over one second.
    advance(0.5);
    EXPECT_GT(view("imgProgress")->width(), 1);
    EXPECT_LT(view("imgProgress")->width(), 268);
    advance(0.6);
    EXPECT_EQ(view("imgProgress")->width(), 268);
    EXPECT_DOUBLE_EQ(pf::width(view("imgProgress")), 268);
    EXPECT_DOUBLE_EQ(pf::centerX(view("lbElec")), 288);
}

TEST_F(TariffBalancePanelTest, TariffRowFromThePriceList) {
    // 10:00 in January falls in period 12, whose default price is 0.5224.
    clock().setNow(QDateTime(QDate(2026, 1, 10), QTime(10, 0)));
    panel->setCurrentCons(customer("0101234567"));
    EXPECT_EQ(text("lbBasicPrice"), ""); // a customer leaves the tariff row alone
    panel->setCurrentCons(std::nullopt);
    EXPECT_EQ(text("lbBasicPrice"), "基础电价0.5224元/度");
    EXPECT_EQ(text("lbladder1Price"), "电价上浮\n0.10元/度");

    // Each price entry has a range type code, a time code and a price per kWh.
    auto price = [](const char* range, const char* ti, double p) {
        return QVariantMap{{"range_type_code", range}, {"prc_ti_code", ti}, {"kwh_prc", p}};
    };
    panel->appWillEnterForegroundNotification(QList<QVariantMap>{price("12", "03", 0.5), price("00", "03", 0.5224),
                                                                 price("31", "", 0.1), price("32", "", 0.3),
                                                                 price("13", "04", 0.25)});
    // From the list, the base price comes from the "00" entry rather than from "12", and the
    // ladder prices come from "31" and "32" with four decimals.
    EXPECT_EQ(text("lbBasicPrice"), "基础电价\n0.5224元/度");
    EXPECT_EQ(text("lbladder1Price"), "电价上浮\n0.1000元/度");
    EXPECT_EQ(text("lbladder2Price"), "电价上浮 \n0.3000元/度");
    // With no ladder entries in the list, both ladder labels show the base text with the "12"
    // price.
    panel->appWillEnterForegroundNotification(QList<QVariantMap>{price("12", "03", 0.5)});
    EXPECT_EQ(text("lbladder1Price"), "基础电价\n0.5000元/度");
    EXPECT_EQ(text("lbladder2Price"), "基础电价\n0.5000元/度");
}

TEST_F(TariffBalancePanelTest, TapsReachTheDelegate) {
    struct Recorder : OnUserImageButtonTouchUpInsideDelegate {
        void onImageTouchUpInside(int tag) override { tags << tag; }
        QList<int> tags;
    } recorder;
    panel->setDelegate(&recorder);
    storeBalance("1", "20260615103000", "10");
    panel->setCurrentCons(customer("0101234567", "0101234567"));
    ASSERT_TRUE(ui::tap(view("btnRefresh")));
    ASSERT_TRUE(ui::tap(view("lbConsNo")));
    // The refresh button reports 1020 and the customer number label reports 1010, in the order of
    // the taps.
    EXPECT_EQ(recorder.tags, (QList<int>{1020, 1010}));
}

} // namespace
