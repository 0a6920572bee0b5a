/*
 * Benchmarks the purchase page and two cases of the payment screen, all with the REST base on a
 * closed loopback port. paymentScreen gives each new payment screen a session key and a parameter
 * list. The two cases differ only in that list: six entries for the channels case, two for the
 * card panel.
 */
#include "PageBench.h"
#include "QXBuyViewController.h"
#include "QXBuyWapViewController.h"
#include "QXNetRequest.h"
#include "Strings.h"

namespace {
// The pages' requests go to a closed port on this machine: refused at once, nothing leaves it.
void closedService() {
    pf::Strings::setOverride(QString::fromLatin1(QXNetRequest::kDefaultRestBase), QStringLiteral("http://127.0.0.1:9/"));
}

// The session key and parameters are set before benchPage shows the page, so they are in place
// when its view is built.
QXBuyWapViewController* paymentScreen(const QStringList& parameters) {
    auto* page = new QXBuyWapViewController;
    page->setSessinKeyToView(QStringLiteral("bench-session-key"));
    page->setWapParameters(parameters);
    return page;
}
} // namespace

static void BM_PurchasePage(benchmark::State& s) { benchPage(s, [] { return new QXBuyViewController; }, closedService); }
BENCHMARK(BM_PurchasePage)->Unit(benchmark::kMillisecond);

static void BM_PaymentChannelsPage(benchmark::State& s) {
    benchPage(
        s,
        [] {
            return paymentScreen({QStringLiteral("0101234567"), QStringLiteral("994210101"), QString(), QStringLiteral("00"),
                                  QStringLiteral("01"), QStringLiteral("王建国")});
        },
        closedService);
}
BENCHMARK(BM_PaymentChannelsPage)->Unit(benchmark::kMillisecond);

static void BM_CardPanelPage(benchmark::State& s) {
    // Same screen class as the channels case, with only a two-entry parameter list.
    benchPage(s, [] { return paymentScreen({QStringLiteral("0109876543"), QStringLiteral("9942002")}); }, closedService);
}
BENCHMARK(BM_CardPanelPage)->Unit(benchmark::kMillisecond);
