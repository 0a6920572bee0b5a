#include "PageBench.h"
#include "UniteViewController.h"
#include "WalvexMainPayViewController.h"
#include "WalvexMixPayViewController.h"
#include "WalvexUserEntity.h"

namespace {
// A mall order in the wallet's session entity (no service: the screens' requests fail
// quietly and must not hold the page up).
void mallOrder() {
    WalvexUserEntity& entity = WalvexUserEntity::Instance();
    entity.sFlag = QStringLiteral("sc");
    entity.PAYAMOUNT = QStringLiteral("1234");
    entity.ordNo = QStringLiteral("W00000001");
    entity.ACCESSMERCHANTNO = QStringLiteral("888000000000001");
    entity.SESSIONID = QStringLiteral("bench-session");
}
} // namespace

// The unified pay screen: order, bank-card and balance rows, quick-pay header, confirm row.
static void BM_WalletUnitePayPage(benchmark::State& s) {
    benchPage(s, [] { return new UniteViewController; }, mallOrder);
}
BENCHMARK(BM_WalletUnitePayPage)->Unit(benchmark::kMillisecond);

// The card pay screen: order, balance row, debit and credit headers, commit row.
static void BM_WalletCardPayPage(benchmark::State& s) {
    benchPage(s, [] { return new WalvexMainPayViewController; }, mallOrder);
}
BENCHMARK(BM_WalletCardPayPage)->Unit(benchmark::kMillisecond);

// The mixed pay screen: order header, balance row, debit and credit rows, confirm bar.
static void BM_WalletMixPayPage(benchmark::State& s) {
    benchPage(s, [] { return new WalvexMixPayViewController; }, mallOrder);
}
BENCHMARK(BM_WalletMixPayPage)->Unit(benchmark::kMillisecond);
