#include "LocationService.h"
#include "PageBench.h"
#include "QXNetPoint2ViewController.h"
#include "Strings.h"
#include "TileSource.h"

// The outlet map page, with a position at hand and a tile server that is not there (the
// page must not wait for tiles to build).
static void BM_OutletMapPage(benchmark::State& s) {
    benchPage(s, [] { return new QXNetPoint2ViewController; }, [] {
        pf::Strings::setOverride(qxmap::LocationService::kFixedPosition, "30.5931,114.3049");
        pf::Strings::setOverride(qxmap::TileSource::kTileAddress, "http://127.0.0.1:9/{z}/{x}/{y}.png");
    });
}
BENCHMARK(BM_OutletMapPage)->Unit(benchmark::kMillisecond);
