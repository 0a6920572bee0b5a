/*
 * Times how a two-year month-history reply becomes stored rows in three cases: parsing and
 * inserting into an empty table, parsing and inserting when every month is already stored, and
 * parsing alone. All three share one XML reply from twoYearReply. In the storing benchmarks, Home
 * is built first and points pf::Paths at a temporary home and the source tree's resources before
 * the DAO is created. Each benchmark counts 24 items per iteration, one per month.
 */
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "Paths.h"
#include "QXConsReadHisDAO.h"
#include "QXHisReadParser.h"

namespace {

// A month history reply of two years (24 months with fees and prices), as the service sends it.
QByteArray twoYearReply() {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><result>succeed</result>"
                     "<consno>0101234567</consno><remand><meterno>3300012345678</meterno>"
                     "<thedate>20260615</thedate><money>128.60</money></remand><meter>";
    for (int i = 0; i < 24; ++i) {
        // Month i is i months after the start month, so i = 0 gives the first month and i = 23 the
        // last. Every month carries the same figures, so only thedate differs between them.
        const QByteArray month = QDate(2024, 7, 1).addMonths(i).toString(QStringLiteral("yyyyMM")).toLatin1();
        xml += "<month><thedate>" + month + "</thedate><total>236.40</total><read1>82.74</read1><read2>94.56</read2>"
               "<read3>59.10</read3><read_ladder1>56.40</read_ladder1><read_ladder2>0.00</read_ladder2>"
               "<noladder_totalmoney>109.39</noladder_totalmoney><money_read1>46.19</money_read1>"
               "<money_read2>46.17</money_read2><money_read3>17.04</money_read3><moneyladder1>2.82</moneyladder1>"
               "<moneyladder2>0.00</moneyladder2><price_read1>0.5583</price_read1><price_read2>0.4883</price_read2>"
               "<price_read3>0.2883</price_read3><price_ladder1>0.0500</price_ladder1><price_ladder2>0.3000</price_ladder2>"
               "</month>";
    }
    // The closing tags are appended once, after all 24 months.
    return xml + "</meter></response>";
}

struct Home {
    Home() {
        pf::Paths::setHome(dir.path());
        pf::Paths::setResourceDirectory(QStringLiteral(QXPHONE_SOURCE_DIR_DEFAULT) + QStringLiteral("/resources"));
    }
    // dir is built before the constructor body runs, so its path is valid there. It is removed
    // when Home leaves scope at the end of the benchmark.
    QTemporaryDir dir;
};
} // namespace

// Parse a two-year reply and store its months into an empty history: one iteration is one reply.
static void BM_ParseAndStoreNewHistory(benchmark::State& state) {
    Home home;
    const QByteArray reply = twoYearReply();
    QXConsReadHisDAO dao;
    QXHisReadParser parser;
    for (auto _ : state) {
        // The table is emptied with timing paused, so each timed pass starts from an empty history
        // and counts only parsing and inserting.
        state.PauseTiming();
        dao.exeUpdate(QStringLiteral("DELETE FROM HisMeterRead"));
        state.ResumeTiming();
        dao.insertReadObjects(parser.Parse(reply).months);
    }
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_ParseAndStoreNewHistory)->Unit(benchmark::kMillisecond);

// The same reply again: every month is stored already, only the remainder moves.
static void BM_ParseAndStoreRepeatedHistory(benchmark::State& state) {
    Home home;
    const QByteArray reply = twoYearReply();
    QXConsReadHisDAO dao;
    QXHisReadParser parser;
    // One untimed insert comes first, so every timed pass finds all 24 months already stored.
    dao.insertReadObjects(parser.Parse(reply).months);
    for (auto _ : state) {
        dao.insertReadObjects(parser.Parse(reply).months);
    }
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_ParseAndStoreRepeatedHistory)->Unit(benchmark::kMillisecond);

// Parsing alone, for comparison.
static void BM_ParseHistory(benchmark::State& state) {
    const QByteArray reply = twoYearReply();
    QXHisReadParser parser;
    // Only the month count is kept, so parsing is measured without the result being optimised
    // away.
    for (auto _ : state) benchmark::DoNotOptimize(parser.Parse(reply).months.size());
}
BENCHMARK(BM_ParseHistory)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
