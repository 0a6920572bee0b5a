/*
 * Benchmarks nine wallet account screens. benchScreen builds each of eight screens with its
 * default constructor and first runs WalvexAccountPages::setDemoMallOrder once per benchmark. The
 * result screen instead goes straight through benchPage, with its result text set and no prepare
 * step. The benchmark functions sit in an anonymous namespace, and the BENCHMARK registrations
 * that follow take their addresses from within the same file.
 */
#include "PageBench.h"
#include "ResultViewController.h"
#include "VIPAccountHaveViewController.h"
#include "VIPLoginOrRegisterViewController.h"
#include "VIPRegisterViewController.h"
#include "WalvexAccountPages.h"
#include "WalvexForgetPasswordResetingController.h"
#include "WalvexForgetPasswordViewController.h"
#include "WalvexRegisterSettingPasswordViewController.h"
#include "WalvexRegisterViewController.h"
#include "WalvexSettingPayPasswordViewController.h"

// The wallet's registration, forgotten-password and mall-member screens.
namespace {

// Screen must be default-constructible and convert to pf::ViewController*, so that the factory's
// return matches benchPage.
template <class Screen> void benchScreen(benchmark::State& s) {
    // setDemoMallOrder is wrapped in a lambda to fit benchPage's std::function<void()> prepare.
    benchPage(s, [] { return new Screen; }, [] { WalvexAccountPages::setDemoMallOrder(); });
}

void BM_WalletRegisterPhonePage(benchmark::State& s) { benchScreen<WalvexRegisterViewController>(s); }
void BM_WalletRegisterLoginPasswordPage(benchmark::State& s) {
    benchScreen<WalvexRegisterSettingPasswordViewController>(s);
}
void BM_WalletRegisterPayPasswordPage(benchmark::State& s) { benchScreen<WalvexSettingPayPasswordViewController>(s); }
void BM_WalletRegisterResultPage(benchmark::State& s) {
    benchPage(s, [] {
        // resultStr must be set before the screen is shown, which benchScreen cannot do, so this
        // case calls benchPage itself.
        auto* result = new ResultViewController;
        result->resultStr = QStringLiteral("成功");
        return result;
    });
}
void BM_WalletForgetPhonePage(benchmark::State& s) { benchScreen<WalvexForgetPasswordViewController>(s); }
void BM_WalletForgetResetPage(benchmark::State& s) { benchScreen<WalvexForgetPasswordResetingController>(s); }
void BM_WalletMallChooserPage(benchmark::State& s) { benchScreen<VIPLoginOrRegisterViewController>(s); }
void BM_WalletMallCreatePage(benchmark::State& s) { benchScreen<VIPRegisterViewController>(s); }
void BM_WalletMallBindPage(benchmark::State& s) { benchScreen<VIPAccountHaveViewController>(s); }

} // namespace

// Every registration reports in milliseconds, matching the other page benchmarks.
BENCHMARK(BM_WalletRegisterPhonePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalletRegisterLoginPasswordPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalletRegisterPayPasswordPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalletRegisterResultPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalletForgetPhonePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalletForgetResetPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalletMallChooserPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalletMallCreatePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalletMallBindPage)->Unit(benchmark::kMillisecond);
