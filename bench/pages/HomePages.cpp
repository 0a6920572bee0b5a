#include "AppDelegate.h"
#include "FirstViewController.h"
#include "PageBench.h"

// The home page of a signed-in user: header, customer panel, both gauges and the wheel.
static void BM_HomePage(benchmark::State& s) {
    benchPage(s, [] { return new FirstViewController; },
              [] {
                  AppDelegate::App()->setSessionKey(QStringLiteral("bench-session"));
                  AppDelegate::App()->setChoseConsNo(QStringLiteral("0101234567"));
                  AppDelegate::App()->setChosConsName(QStringLiteral("王建国"));
              });
}
BENCHMARK(BM_HomePage)->Unit(benchmark::kMillisecond);
