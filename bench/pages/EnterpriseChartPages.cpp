/*
 * Benchmarks five enterprise pages built with one chosen customer. chosenCustomer runs once before
 * timing. It points both the enterprise base and the REST base at loopback. It then fills the
 * shared session with a phone, a single customer and four electricity period names, before any
 * page is made.
 */
#include "BillVC.h"
#include "DianLiangVC.h"
#include "FaultListVC.h"
#include "FaultVC.h"
#include "FuHeVC.h"
#include "PageBench.h"
#include "QXHttpHelper.h"
#include "QXNetRequest.h"
#include "QXUserDefault.h"
#include "Strings.h"

// The consumption, load and bill pages, the fault form and the fault list with a chosen
// customer, against services that are not there (the pages build before any reply).
static void chosenCustomer() {
    // Both bases are redirected, so requests made through either helper stay on this machine.
    pf::Strings::setOverride(QXHttpHelper::kDefaultEnterpriseBase, "http://127.0.0.1:9/hyd_qy");
    pf::Strings::setOverride(QString::fromLatin1(QXNetRequest::kDefaultRestBase), "http://127.0.0.1:9/appv2/services/rest/");
    QXUserDefault& session = QXUserDefault::sharedQXUserDefault();
    session.setPhone("13800138000");
    session.setConsModels(QList<ConsModel>{ConsModel{"杭州云帆机械有限公司", "3300100001", "1", "杭州市余杭区文一西路998号"}});
    // The period names are stored before the loop, so every page built in it reads them already
    // set.
    session.setEleTypes(QStringList{"尖峰", "高峰", "平段", "低谷"});
}

// Each factory returns a fresh page per iteration; benchPage deletes it after timing, so the page
// must be allocated with new.
static void BM_EnterpriseConsumptionPage(benchmark::State& s) { benchPage(s, [] { return new DianLiangVC; }, chosenCustomer); }
BENCHMARK(BM_EnterpriseConsumptionPage)->Unit(benchmark::kMillisecond);

static void BM_EnterpriseLoadPage(benchmark::State& s) { benchPage(s, [] { return new FuHeVC; }, chosenCustomer); }
BENCHMARK(BM_EnterpriseLoadPage)->Unit(benchmark::kMillisecond);

static void BM_EnterpriseBillPage(benchmark::State& s) { benchPage(s, [] { return new BillVC; }, chosenCustomer); }
BENCHMARK(BM_EnterpriseBillPage)->Unit(benchmark::kMillisecond);

static void BM_EnterpriseFaultForm(benchmark::State& s) { benchPage(s, [] { return new FaultVC; }, chosenCustomer); }
BENCHMARK(BM_EnterpriseFaultForm)->Unit(benchmark::kMillisecond);

static void BM_EnterpriseFaultList(benchmark::State& s) { benchPage(s, [] { return new FaultListVC; }, chosenCustomer); }
BENCHMARK(BM_EnterpriseFaultList)->Unit(benchmark::kMillisecond);
