/*
 * Benchmarks the fault list, the new-fault form and the fault details page. All three run with the
 * REST base and the place-search address pointed at a closed loopback port, and with a fixed
 * position string set. The details benchmark uses cachePictures, which also stores three JPEGs
 * under the ids P0 to P2 before timing. Each new details page is then given a report whose image
 * entries name those same ids.
 */
#include <QBuffer>
#include <QImage>
#include "LocationService.h"
#include "PageBench.h"
#include "PlaceSearch.h"
#include "QXAddNewFaultViewController.h"
#include "QXFaultDetailsViewController.h"
#include "QXFaultRepairDAO.h"
#include "QXFaultRepairViewController.h"
#include "QXNetRequest.h"
#include "Strings.h"

namespace {
// These pages ask the service as they load: point them at a closed loopback port, and
// give the form a fixed position.
void noService() {
    pf::Strings::setOverride(QString::fromLatin1(QXNetRequest::kDefaultRestBase),
                             QStringLiteral("http://127.0.0.1:9/appv2/services/rest/"));
    pf::Strings::setOverride(QString::fromLatin1(qxmap::PlaceSearch::kAddress), QStringLiteral("http://127.0.0.1:9/"));
    pf::Strings::setOverride(QString::fromLatin1(qxmap::LocationService::kFixedPosition), QStringLiteral("30.5,114.3"));
}

// A report with three pictures, all in the cache: the details page draws them as it appears.
QXFaultRepairInform cachedReport() {
    QXFaultRepairInform r;
    r.faultid = QStringLiteral("GZ1");
    r.cityname = QStringLiteral("中州市");
    r.countyname = QStringLiteral("东城区");
    r.fault_addr = QStringLiteral("东华门街道南池子大街12号");
    r.fault_desc = QStringLiteral("小区3号楼整栋停电，楼道灯也不亮。");
    r.urbanruralflag = QStringLiteral("01");
    // imagelist is used through ->, so it is given an empty list here before any entry is
    // appended.
    r.imagelist = QList<QXTextMap>();
    for (int i = 0; i < 3; ++i) {
        const QString id = QStringLiteral("P%1").arg(i);
        // Each resid matches an id that cachePictures stores; for example, i = 2 gives "P2".
        // getimage is "0" on all three entries.
        r.imagelist->append({{"restype", "pic"}, {"resid", id}, {"getimage", "0"}});
    }
    return r;
}

void cachePictures() {
    // cachePictures calls noService itself, because benchPage takes only one prepare function.
    noService();
    for (int i = 0; i < 3; ++i) {
        QImage image(640, 480, QImage::Format_RGB32);
        // Hues 0, 100 and 200 give three differently coloured images, so the three JPEGs differ in
        // content.
        image.fill(QColor::fromHsv(100 * i, 150, 200));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // The 640 x 480 image is encoded as a quality-90 JPEG into jpeg through the buffer.
        image.save(&buffer, "JPEG", 90);
        // The ids match those cachedReport lists, so each report entry has a stored picture behind
        // it.
        QXFaultRepairDAO::strortImage(QStringLiteral("P%1").arg(i), jpeg);
    }
}
} // namespace

static void BM_FaultListPage(benchmark::State& s) { benchPage(s, [] { return new QXFaultRepairViewController; }, noService); }
BENCHMARK(BM_FaultListPage)->Unit(benchmark::kMillisecond);

static void BM_NewFaultPage(benchmark::State& s) { benchPage(s, [] { return new QXAddNewFaultViewController; }, noService); }
BENCHMARK(BM_NewFaultPage)->Unit(benchmark::kMillisecond);

static void BM_FaultDetailsPageWithCachedPictures(benchmark::State& s) {
    benchPage(s, [] {
        auto* page = new QXFaultDetailsViewController;
        // The report is set right after construction, before benchPage shows the page in its
        // window.
        page->setFrItem(cachedReport());
        return page;
    }, cachePictures);
}
BENCHMARK(BM_FaultDetailsPageWithCachedPictures)->Unit(benchmark::kMillisecond);
