#include "PageBench.h"
#include "PasswordFieldDemoPage.h"

// The gallery page of the secure field: the field and its drawn keyboard.
static void BM_PasswordFieldDemoPage(benchmark::State& s) {
    benchPage(s, [] { return new kb::PasswordFieldDemoPage({}); });
}
BENCHMARK(BM_PasswordFieldDemoPage)->Unit(benchmark::kMillisecond);
