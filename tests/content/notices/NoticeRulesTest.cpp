/*
 * Pure-logic tests of the power-off notice texts and list rules. They run on field hashes built by
 * entry(), with no service and no page. QXNoticeEntry turns status, kind and time fields into
 * captions, badges, padded scope text and row geometry. QXNoticeList filters by county and
 * keyword, builds the date strip, finds scroll targets, manages followed entries and picks the
 * default city. The weekday check compares the strip against a python3 process fed the same dates.
 */
#include <QProcess>
#include "NoticeTestSupport.h"
#include "QXNoticeEntry.h"
#include "QXNoticeList.h"

using E = QHash<QString, QString>;

namespace {
// Keys are read as Latin-1 and values as UTF-8, so the Chinese literals in the cases decode
// correctly.
E entry(std::initializer_list<std::pair<const char*, const char*>> fields) {
    E e;
    for (const auto& [k, v] : fields) e.insert(QString::fromLatin1(k), QString::fromUtf8(v));
    return e;
}
} // namespace

TEST(NoticeEntryTexts, StatusCodesGiveTheirCaptionBadgeAndPadding) {
    struct Case { const char* status; const char* caption; const char* badge; int blanks; bool green; };
    // Statuses with a badge pad the scope with 20 blanks, or 18 for "99". Statuses without a
    // badge, including unknown ones like "17" and the empty string, get no padding.
    const Case cases[] = {
        {"02", "预计停电时间：", "【停电延期】", 20, false}, {"03", "预计恢复时间：", "【延时送电】", 20, false},
        {"04", "预计恢复时间：", "", 0, false},             {"05", "预计恢复时间：", "【部分恢复】", 20, false},
        {"06", "停电取消时间：", "", 0, false},             {"99", "恢复时间：", "【已复电】", 18, true},
        {"", "预计恢复时间：", "", 0, false},               {"17", "预计恢复时间：", "", 0, false},
    };
    for (const Case& c : cases) {
        const E e = entry({{"notice_status", c.status}, {"scope", "东城区"}});
        // hasStatus depends only on the key being present: status "" still counts.
        EXPECT_TRUE(QXNoticeEntry::hasStatus(e)) << c.status;
        EXPECT_EQ(QXNoticeEntry::secondCaption(e), QString::fromUtf8(c.caption)) << c.status;
        EXPECT_EQ(QXNoticeEntry::badge(e), QString::fromUtf8(c.badge)) << c.status;
        EXPECT_EQ(QXNoticeEntry::scopeText(e), QString(c.blanks, ' ') + QStringLiteral("东城区")) << c.status;
        // Colour is checked only for badged statuses: green 0x00CC66 for "99", red 0xCC3333 for
        // the others.
        if (*c.badge) { EXPECT_EQ(QXNoticeEntry::badgeColor(e), c.green ? QColor(0x00, 0xCC, 0x66) : QColor(0xCC, 0x33, 0x33)); }
    }
    // Without a notice_status key there is no caption and no badge, and the scope is not padded.
    const E none = entry({{"scope", "东城区"}});
    EXPECT_FALSE(QXNoticeEntry::hasStatus(none));
    EXPECT_EQ(QXNoticeEntry::secondCaption(none), "");
    EXPECT_EQ(QXNoticeEntry::badge(none), "");
    EXPECT_EQ(QXNoticeEntry::scopeText(none), "东城区");
}

TEST(NoticeEntryTexts, KindsTimesAndReports) {
    const std::pair<const char*, const char*> kinds[] = {{"01", "计划停电"}, {"02", "故障停电"}, {"06", "错峰停电"},
                                                         {"07", "临时停电"}, {"03", "其它"},   {"", "其它"}};
    for (const auto& [code, text] : kinds)
        EXPECT_EQ(QXNoticeEntry::kindText(entry({{"metatypeid", code}})), QString::fromUtf8(text)) << code;
    // A missing metatypeid gets the same text as the unknown codes "03" and "".
    EXPECT_EQ(QXNoticeEntry::kindText(E()), "其它");

    // Each side keeps month-day and hour:minute, e.g. "2024-06-12 08:00:00" becomes "06-12 08:00".
    EXPECT_EQ(QXNoticeEntry::timeSpan(entry({{"starttime", "2024-06-12 08:00:00"}, {"overtime", "2024-06-12 12:30:00"}})),
              "06-12 08:00~06-12 12:30");
    // Shorter times than the service's form show what there is.
    EXPECT_EQ(QXNoticeEntry::timeSpan(entry({{"starttime", "2024-06"}, {"overtime", ""}})), "06~");
    // Empty or missing times leave only the separator.
    EXPECT_EQ(QXNoticeEntry::timeSpan(E()), "~");
    EXPECT_EQ(QXNoticeEntry::startDate(entry({{"starttime", "2024"}})), "2024");

    // A 12-character expect_time gives nothing; 13 characters give month-day and hour:minute.
    EXPECT_EQ(QXNoticeEntry::secondTime(entry({{"expect_time", "202406121630"}})), "") << "12 characters";
    EXPECT_EQ(QXNoticeEntry::secondTime(entry({{"expect_time", "2024061216305"}})), "06-12 16:30");

    struct Report { const char* status; const char* annid; bool button; bool row; };
    // A report button needs status "04" and an annid like "A1". A one-character or empty annid
    // gets neither button nor row. Status "99" opens the report from its row without a button.
    const Report reports[] = {{"04", "A1", true, true}, {"04", "A", false, false}, {"99", "A1", false, true},
                              {"04", "", false, false}};
    for (const Report& r : reports) {
        const E e = entry({{"notice_status", r.status}, {"annid", r.annid}});
        EXPECT_EQ(QXNoticeEntry::hasReportButton(e), r.button) << r.status << "/" << r.annid;
        EXPECT_EQ(QXNoticeEntry::opensReport(e), r.row) << r.status << "/" << r.annid;
    }
}

TEST(NoticeEntryTexts, RowHeightsHoldEveryLine) {
    const double W = 320;
    const QString longScope = QStringLiteral("东城区东华门街道南池子大街1号至20号、景山街道景山前街、地安门东大街及周边小区");
    struct Case { const char* status; bool withStatus; };
    for (const Case c : {Case{nullptr, false}, Case{"06", true}, Case{"99", true}, Case{"02", true}}) {
        E e{{"scope", longScope}};
        if (c.withStatus) e.insert("notice_status", QString::fromLatin1(c.status));
        // Height of the scope alone, wrapped to the width minus 62 and capped at kScopeLimitRow.
        const double scopeAlone = QXNoticeEntry::textHeight(longScope, W - 62, QXNoticeEntry::kScopeLimitRow);
        const double h = QXNoticeEntry::rowHeight(e, W);
        // A row holds the scope plus 74 points of fixed lines when a status is present, or 52
        // without.
        EXPECT_GE(h, scopeAlone + (c.withStatus ? 74 : 52)) << (c.status ? c.status : "none");
        // The kind line lies wholly inside the row, behind the badge's blanks too.
        EXPECT_LE(QXNoticeEntry::kindTop(e, W) + 20, h) << (c.status ? c.status : "none");
        EXPECT_EQ(QXNoticeEntry::captionTop(e), c.withStatus ? 49 : 26);
    }
    // Without a badge the row is exactly the scope plus the fixed lines.
    const E plain{{"scope", QStringLiteral("东城区")}};
    // 5000 acts as a cap this short scope never reaches, so the equality is exact.
    EXPECT_EQ(QXNoticeEntry::rowHeight(plain, W), QXNoticeEntry::textHeight("东城区", W - 62, 5000) + 52);
    // An entry with no fields is just the 52 fixed points.
    EXPECT_EQ(QXNoticeEntry::rowHeight(E(), W), 52);
}

TEST(NoticeListRules, CountyTimesKeywordFilter) {
    // The county matches citycode. The keyword matches scope text regardless of case: entry 4 is
    // found by its scope "CHAOYANG", not by its metatypeid.
    const QList<E> all = {entry({{"poweroff_id", "1"}, {"citycode", "990101"}, {"scope", "东城区 Chaoyang Road"}}),
                          entry({{"poweroff_id", "2"}, {"citycode", "990102"}, {"scope", "西城区 chaoyang"}}),
                          entry({{"poweroff_id", "3"}, {"citycode", "990101"}, {"scope", "东城区景山"}}),
                          entry({{"poweroff_id", "4"}, {"scope", "CHAOYANG"}, {"metatypeid", "chaoyang"}})};
    struct Case { const char* county; const char* keyword; QStringList ids; };
    // Keyword "990101" finds nothing, because citycode is not searched.
    const Case cases[] = {
        {"", "", {"1", "2", "3", "4"}}, {"990101", "", {"1", "3"}},       {"990101", "chaoyang", {"1"}},
        {"", "chaoyang", {"1", "2", "4"}}, {"990103", "", {}},           {"", "景山", {"3"}},
        {"", "990101", {}} /* only the scope is searched */,
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const E& e : QXNoticeList::filter(all, QString::fromUtf8(c.county), QString::fromUtf8(c.keyword)))
            got << e.value("poweroff_id");
        EXPECT_EQ(got, c.ids) << c.county << "/" << c.keyword;
    }
}

TEST(NoticeListRules, DateStripColumnsAndWeekdaysAgreeWithPython) {
    // Starts repeat "2024-06-02" after "2024-06-03", and include an impossible date and a date
    // without a time.
    const QStringList starts = {"2024-06-02 08:00", "2024-06-02 10:00", "2024-06-03 08:00", "2024-06-02 09:00",
                                "2025-02-29 08:00", "2024-12-31 23:00", "2026-01-01"};
    QList<E> rows;
    for (const QString& s : starts) rows << E{{"starttime", s}};
    const auto d = QXNoticeList::dates(rows);
    // A date that comes back after another one gets a second column.
    EXPECT_EQ(d.dates, QStringList({"2024-06-02", "2024-06-03", "2024-06-02", "2025-02-29", "2024-12-31", "2026-01-01"}));
    QProcess py;
    // The script prints a weekday name per input date (index 0 is Monday, as in Python's
    // weekday()), or "-" when strptime rejects the date.
    py.start("python3", {"-c", "import sys,datetime\n"
                               "n=['星期一','星期二','星期三','星期四','星期五','星期六','星期日']\n"
                               "for l in sys.stdin.read().split():\n"
                               "  try: print(n[datetime.datetime.strptime(l,'%Y-%m-%d').weekday()])\n"
                               "  except ValueError: print('-')\n"});
    // kHangLimitMs bounds the wait so a missing python3 fails the test instead of hanging it.
    ASSERT_TRUE(py.waitForStarted(QxTest::kHangLimitMs));
    py.write(d.dates.join('\n').toUtf8());
    py.closeWriteChannel();
    ASSERT_TRUE(py.waitForFinished(QxTest::kHangLimitMs));
    // "-" lines become empty strings, matching the blank weekday expected for an invalid date.
    QStringList expected = QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (QString& w : expected)
        if (w == "-") w.clear();
    EXPECT_EQ(d.weeks, expected);
    EXPECT_EQ(d.weeks.at(3), "") << "29 February 2025 does not exist";
}

TEST(NoticeListRules, ScrollTargetsAndFollowedEntries) {
    const QList<E> rows = {E{{"starttime", "2024-06-02 08:00"}, {"overtime", "2024-06-02 12:00"}},
                           E{{"starttime", "2024-06-02 20:00"}, {"overtime", "2024-06-03 06:00"}},
                           E{{"starttime", "2024-06-03 08:00"}, {"overtime", "2024-06-03 12:00"}}};
    EXPECT_EQ(QXNoticeList::firstRowOfDate(rows, "2024-06-02"), 0);
    // Row 1 starts on 06-02 but ends on 06-03, so it is the first row for 06-03.
    EXPECT_EQ(QXNoticeList::firstRowOfDate(rows, "2024-06-03"), 1) << "an overtime on the date counts";
    EXPECT_EQ(QXNoticeList::firstRowOfDate(rows, "2024-06-04"), std::nullopt);
    EXPECT_EQ(QXNoticeList::firstRowOfDate(rows, ""), std::nullopt);
    const QStringList dates = {"2024-06-02", "2024-06-03"};
    EXPECT_EQ(QXNoticeList::columnOfRow(rows[1], dates, "2024-06-03"), 1);
    EXPECT_EQ(QXNoticeList::columnOfRow(rows[1], dates, "2024-06-02"), 0);
    // An unparseable start with an empty current date has no column.
    EXPECT_EQ(QXNoticeList::columnOfRow(E{{"starttime", "x"}}, dates, ""), std::nullopt);

    QList<E> followed = {E{{"poweroff_id", "7"}}, E{{"scope", "no id"}}};
    EXPECT_TRUE(QXNoticeList::isInfocus(followed, E{{"poweroff_id", "7"}}));
    EXPECT_FALSE(QXNoticeList::isInfocus(followed, E{{"poweroff_id", "8"}}));
    // An entry without poweroff_id never matches, even against a followed entry without one.
    EXPECT_FALSE(QXNoticeList::isInfocus(followed, E{{"scope", "no id"}})) << "an entry without id is never followed";
    // Removing an id-less entry reports false and leaves the list unchanged; the next call removes
    // "7".
    EXPECT_FALSE(QXNoticeList::removeFocus(followed, E{{"scope", "no id"}}));
    EXPECT_TRUE(QXNoticeList::removeFocus(followed, E{{"poweroff_id", "7"}}));
    EXPECT_EQ(followed.size(), 1);
}

TEST(NoticeListRules, DefaultCityFollowsTheFirstBoundNumber) {
    const QList<E> cities = {E{{"value", "A"}, {"org_no", "99421"}}, E{{"value", "B"}, {"org_no", "99422"}},
                             E{{"value", "C"}, {"org_no", "99423"}}};
    // The city whose org_no is the first five characters of the bound number: "9942301" picks
    // "99423".
    EXPECT_EQ(QXNoticeList::defaultCity(cities, QString("9942301")).value("value"), "C");
    // A number matching no city, or no number, falls back to the first city; an empty list gives
    // an empty hash.
    EXPECT_EQ(QXNoticeList::defaultCity(cities, QString("1234")).value("value"), "A");
    EXPECT_EQ(QXNoticeList::defaultCity(cities, std::nullopt).value("value"), "A");
    EXPECT_TRUE(QXNoticeList::defaultCity({}, QString("99421")).isEmpty());
}
