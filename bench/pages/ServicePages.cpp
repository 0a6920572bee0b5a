/*
 * Benchmarks five service pages. Four of them run noService first, so their opening requests go to
 * a closed loopback port. The service menu page runs with no prepare step. The net-buy form is
 * given a default-constructed customer relation before it is shown.
 */
#include "PageBench.h"
#include "QXApplyNetBuyElecQXViewController.h"
#include "QXBusiAcceotViewController.h"
#include "QXBusiList2ViewController.h"
#include "QXBusinessListViewController.h"
#include "QXNetApplyEleViewController.h"
#include "QXNetRequest.h"
#include "Strings.h"

namespace {
// These pages ask the service as they load: point them at a closed loopback port.
void noService() {
    pf::Strings::setOverride(QString::fromLatin1(QXNetRequest::kDefaultRestBase),
                             QStringLiteral("http://127.0.0.1:9/appv2/services/rest/"));
}
} // namespace

// With no prepare function, the service menu is built on benchPage's default setup alone.
static void BM_ServiceMenuPage(benchmark::State& s) { benchPage(s, [] { return new QXBusinessListViewController; }); }
BENCHMARK(BM_ServiceMenuPage)->Unit(benchmark::kMillisecond);

static void BM_ApplicationListPage(benchmark::State& s) { benchPage(s, [] { return new QXBusiList2ViewController; }, noService); }
BENCHMARK(BM_ApplicationListPage)->Unit(benchmark::kMillisecond);

static void BM_ApplicationFormPage(benchmark::State& s) { benchPage(s, [] { return new QXBusiAcceotViewController; }, noService); }
BENCHMARK(BM_ApplicationFormPage)->Unit(benchmark::kMillisecond);

static void BM_NetBuyChooserPage(benchmark::State& s) { benchPage(s, [] { return new QXNetApplyEleViewController; }, noService); }
BENCHMARK(BM_NetBuyChooserPage)->Unit(benchmark::kMillisecond);

static void BM_NetBuyFormPage(benchmark::State& s) {
    benchPage(s, [] {
        auto* form = new QXApplyNetBuyElecQXViewController;
        // A default QXUserConsRela is passed, so the form builds with no customer data filled in.
        form->setCurrentUser(QXUserConsRela());
        return form;
    }, noService);
}
BENCHMARK(BM_NetBuyFormPage)->Unit(benchmark::kMillisecond);
