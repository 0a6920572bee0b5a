// The power-cut notices page and the information pages: built and laid out.
#include "PageBench.h"
#include "QXAboutViewController.h"
#include "QXElePriceViewController.h"
#include "QXNetRequest.h"
#include "QXNoticeEntry.h"
#include "QXPowerOffCell.h"
#include "QXPowerOffViewController.h"
#include "QXServiceGuideViewController.h"
#include "Strings.h"

namespace {
// The page's opening request goes to a closed loopback port, never to the network.
void offline() {
    // Only the REST base is redirected here. The three information pages below run with no prepare
    // step at all.
    pf::Strings::setOverride(QString::fromLatin1(QXNetRequest::kDefaultRestBase),
                             QStringLiteral("http://127.0.0.1:1/appv2/services/rest/"));
}
} // namespace

// The power-off page is the only one here given offline, as it is the page that sends a request
// while loading.
static void BM_PowerOffPage(benchmark::State& s) { benchPage(s, [] { return new QXPowerOffViewController; }, offline); }
BENCHMARK(BM_PowerOffPage)->Unit(benchmark::kMillisecond);

static void BM_ElePricePage(benchmark::State& s) { benchPage(s, [] { return new QXElePriceViewController; }); }
BENCHMARK(BM_ElePricePage)->Unit(benchmark::kMillisecond);

static void BM_ServiceGuidePage(benchmark::State& s) { benchPage(s, [] { return new QXServiceGuideViewController; }); }
BENCHMARK(BM_ServiceGuidePage)->Unit(benchmark::kMillisecond);

static void BM_AboutPage(benchmark::State& s) { benchPage(s, [] { return new QXAboutViewController; }); }
BENCHMARK(BM_AboutPage)->Unit(benchmark::kMillisecond);

// A screenful of notice rows with their heights, the work of one list reload.
static void BM_NoticeRows(benchmark::State& s) {
    // Twelve rows are built once, outside the timed loop. Odd rows get notice_status "99" and even
    // rows get "04", so both statuses are measured in every pass.
    QList<QHash<QString, QString>> rows;
    for (int i = 0; i < 12; ++i)
        rows << QHash<QString, QString>{{"poweroff_id", QString::number(i)}, {"starttime", "2024-06-12 08:00:00"},
                                        {"overtime", "2024-06-12 18:00:00"}, {"metatypeid", "01"},
                                        {"notice_status", i % 2 ? "99" : "04"}, {"expect_time", "20240612163000"},
                                        {"annid", "A1"},
                                        {"scope", "东城区东华门街道南池子大街1号至20号、景山街道景山前街及周边小区"}};
    // Each pass sums twelve row heights at width 320, and builds and deletes one cell per row.
    for (auto _ : s) {
        double total = 0;
        for (int i = 0; i < rows.size(); ++i) {
            // The same width, 320, goes to rowHeight and to the cell, so both lay out text at one
            // width.
            total += QXNoticeEntry::rowHeight(rows[i], 320);
            // The cell is deleted at once, so only its construction and destruction are timed;
            // every row is built as NotFollowed.
            delete new QXPowerOffCell(rows[i], i, 320, QXPowerOffCell::Follow::NotFollowed);
        }
        // total is passed on so the height calculations are not removed as unused.
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_NoticeRows)->Unit(benchmark::kMillisecond);
