#pragma once
#include <benchmark/benchmark.h>
#include <functional>

namespace pf {
class ViewController;
}

// The page benchmark: building and laying out one page, from its factory to a laid-out
// view on the 320 x 568 screen, shown in a window on the manual clock with animations
// off. Each part of the application adds its pages in a file of its own in bench/pages/:
//
//   static void BM_LoginPage(benchmark::State& s) { benchPage(s, [] { return new LoginViewController; }); }
//   BENCHMARK(BM_LoginPage)->Unit(benchmark::kMillisecond);
//
// `prepare` runs once before the timed loop (demo state, a signed-in session, …).
void benchPage(benchmark::State& state, const std::function<pf::ViewController*()>& make,
               const std::function<void()>& prepare = {});
