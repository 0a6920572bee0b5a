/*
 * Benchmarks the enterprise shell and seven of its pages against a stored session. enterpriseState
 * runs once per benchmark, before the timed loop. It redirects the enterprise base to loopback and
 * writes a phone, two customers and one set of realtime figures into the shared session singleton.
 * The shell comes from EnterprisePages::makeShell, while every other page is made with new.
 * benchPage deletes whatever the factory returns.
 */
#include "ChangePwdVC.h"
#include "EnterprisePages.h"
#include "FeedbackVC.h"
#include "MainVC.h"
#include "MineInfoVC.h"
#include "MineVC.h"
#include "PageBench.h"
#include "PowerCutVC.h"
#include "QXHttpHelper.h"
#include "QXUserDefault.h"
#include "ServiceVC.h"
#include "Strings.h"

// The enterprise pages with a stored customer list and figures, against an enterprise
// service that is not there (no page waits for its replies to build).
static void enterpriseState() {
    pf::Strings::setOverride(QXHttpHelper::kDefaultEnterpriseBase, "http://127.0.0.1:9/hyd_qy");
    QXUserDefault& session = QXUserDefault::sharedQXUserDefault();
    session.setPhone("13800138000");
    // Two customers are stored, but the figures below belong only to the first customer number.
    session.setConsModels(QList<ConsModel>{ConsModel{"杭州云帆机械有限公司", "3300100001", "1", "杭州市余杭区文一西路998号"},
                                           ConsModel{"杭州明湖纺织有限公司", "3300100002", "1", "杭州市萧山区明湖路16号"}});
    // Only three fields are set; every other field keeps RealtimeModel's default.
    RealtimeModel figures;
    figures.account_balance = "86.3";
    figures.year_power_load = "956.1";
    figures.year_time = "2026-12-12 08:00:00";
    // The figures are keyed by customer number, here "3300100001"; the second customer has none
    // stored.
    session.setRealtimeModel(figures, "3300100001");
}

// makeShell is wrapped in a lambda so that benchPage calls it once per iteration, like the page
// factories below.
static void BM_EnterpriseShell(benchmark::State& s) { benchPage(s, [] { return EnterprisePages::makeShell(); }, enterpriseState); }
BENCHMARK(BM_EnterpriseShell)->Unit(benchmark::kMillisecond);

static void BM_EnterpriseHomePage(benchmark::State& s) { benchPage(s, [] { return new MainVC; }, enterpriseState); }
BENCHMARK(BM_EnterpriseHomePage)->Unit(benchmark::kMillisecond);

static void BM_EnterpriseServicePage(benchmark::State& s) { benchPage(s, [] { return new ServiceVC; }, enterpriseState); }
BENCHMARK(BM_EnterpriseServicePage)->Unit(benchmark::kMillisecond);

static void BM_EnterprisePowerCutPage(benchmark::State& s) { benchPage(s, [] { return new PowerCutVC; }, enterpriseState); }
BENCHMARK(BM_EnterprisePowerCutPage)->Unit(benchmark::kMillisecond);

static void BM_EnterpriseMinePage(benchmark::State& s) { benchPage(s, [] { return new MineVC; }, enterpriseState); }
BENCHMARK(BM_EnterpriseMinePage)->Unit(benchmark::kMillisecond);

static void BM_EnterpriseCustomerFilePage(benchmark::State& s) { benchPage(s, [] { return new MineInfoVC; }, enterpriseState); }
BENCHMARK(BM_EnterpriseCustomerFilePage)->Unit(benchmark::kMillisecond);

static void BM_EnterprisePasswordPage(benchmark::State& s) { benchPage(s, [] { return new ChangePwdVC; }, enterpriseState); }
BENCHMARK(BM_EnterprisePasswordPage)->Unit(benchmark::kMillisecond);

static void BM_EnterpriseFeedbackPage(benchmark::State& s) { benchPage(s, [] { return new FeedbackVC; }, enterpriseState); }
BENCHMARK(BM_EnterpriseFeedbackPage)->Unit(benchmark::kMillisecond);
