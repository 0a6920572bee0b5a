/*
 * Times one INSERT and one SELECT through QXBaseDAO. Both benchmarks share one DAO, which
 * database() creates on first use in a temporary home.
 */
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "Paths.h"
#include "QXBaseDAO.h"

// One statement through the per-statement connection (open, busy time-out, prepare,
// bind, run, close), as every data-access call does it.
namespace {

struct Database {
    Database() {
        pf::Paths::setHome(home.path());
        // The DAO is created only after the home is set.
        dao = std::make_unique<QXBaseDAO>();
    }
    QTemporaryDir home;
    std::unique_ptr<QXBaseDAO> dao;
};

Database& database() {
    // A function-local static gives both benchmarks the same database, built on the first call.
    static Database db;
    return db;
}

void BM_InsertOneRow(benchmark::State& state) {
    QXBaseDAO& dao = *database().dao;
    qint64 n = 0;
    for (auto _ : state) {
        // ++n gives each insert a new key: 1, 2, 3 and so on. The name contains quotes and passes
        // as a bound value, not as SQL text.
        const bool ok = dao.exeUpdate("INSERT INTO ORGCITY(ORGNO,BELONGCITY,ORGNAME,PORGNO) VALUES (?,?,?,?)",
                                      {QString::number(++n), "杭州", "供电所'甲'", "334"});
        // A failed insert stops the benchmark with an error instead of being timed.
        if (!ok) state.SkipWithError("insert failed");
    }
}
BENCHMARK(BM_InsertOneRow);

void BM_SelectOneRow(benchmark::State& state) {
    QXBaseDAO& dao = *database().dao;
    // The row is inserted before the loop, so only the lookup is timed.
    dao.exeUpdate("INSERT INTO ORGCITY(ORGNO,BELONGCITY,ORGNAME,PORGNO) VALUES (?,?,?,?)", {"key", "杭州", "甲", "334"});
    for (auto _ : state) {
        const QXRowSet rows = dao.exeQuery("SELECT ORGNO, BELONGCITY, ORGNAME FROM ORGCITY WHERE ORGNO = ?", {"key"});
        if (rows.isEmpty()) state.SkipWithError("row not found");
        else benchmark::DoNotOptimize(rows.at(0).text("ORGNAME"));
    }
}
BENCHMARK(BM_SelectOneRow);

} // namespace

BENCHMARK_MAIN();
