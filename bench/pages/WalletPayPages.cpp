#include "NonassocialPayMainViewController.h"
#include "PageBench.h"
#include "WalvexPaySucceedController.h"
#include "WalvexUserEntity.h"
#include "nonassociationMainViewController.h"

namespace {
// An order of this application in the wallet's session entity (no service: the pay
// screen's balance request fails quietly and must not hold the page up).
void demoOrder() {
    WalvexUserEntity& entity = WalvexUserEntity::Instance();
    entity.sFlag = QStringLiteral("ldt");
    entity.PAYAMOUNT = QStringLiteral("1234");
    entity.ordNo = QStringLiteral("W00000001");
    entity.ACCESSMERCHANTNO = QStringLiteral("888000000000001");
    entity.SESSIONID = QStringLiteral("bench-session");
}
} // namespace

// The pay-method chooser: order header and the two ways.
static void BM_WalletPayChooserPage(benchmark::State& s) {
    benchPage(s, [] { return new nonassociationMainViewController; }, demoOrder);
}
BENCHMARK(BM_WalletPayChooserPage)->Unit(benchmark::kMillisecond);

// The wallet pay screen: order header, balance row, quick-pay header and commit row.
static void BM_WalletPayMainPage(benchmark::State& s) {
    benchPage(s, [] { return new NonassocialPayMainViewController; }, demoOrder);
}
BENCHMARK(BM_WalletPayMainPage)->Unit(benchmark::kMillisecond);

// The success screen.
static void BM_WalletPaySucceedPage(benchmark::State& s) {
    benchPage(s, [] {
        auto* page = new WalvexPaySucceedController;
        page->messageStr = QString::fromUtf8(WalvexPaySucceedController::kSucceeded);
        page->payNumStr = QStringLiteral("12.34");
        return page;
    }, demoOrder);
}
BENCHMARK(BM_WalletPaySucceedPage)->Unit(benchmark::kMillisecond);
