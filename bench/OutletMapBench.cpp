/*
 * Benchmarks two map features: a nearest-outlet search over generated outlets, and one drawing of
 * the map per pan step from tiles already in the offline store. Setup happens before each timed
 * loop. main sets the offscreen platform when none is given, so the runs need no display.
 */
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "MBTilesFile.h"
#include "MapView.h"
#include "OfflineMapService.h"
#include "Paths.h"
#include "QXOutletSearch.h"
#include "Strings.h"
#include "TileSource.h"
#include "ViewFrame.h"
#include "WebMercator.h"

// The nearest 50 of 5,000 outlets spread over 30 km around the centre.
static void BM_Nearest50Of5000(benchmark::State& state) {
    // The fixed seed makes every run search the same 5,000 outlets.
    QRandomGenerator random(7);
    QList<QXSaleNetwork> outlets;
    for (int i = 0; i < 5000; ++i) {
        QXSaleNetwork o;
        o.setNETWORK_ID(i);
        // (generateDouble() - 0.5) * 0.5 falls within ±0.25 degrees of the centre; a draw of 0.9
        // gives 30.59 + 0.2 = 30.79. The value is stored as an 8-decimal string.
        o.setNETWORK_GPS_LAN(QString::number(30.59 + (random.generateDouble() - 0.5) * 0.5, 'f', 8));
        o.setNETWORK_GPS_LON(QString::number(114.30 + (random.generateDouble() - 0.5) * 0.5, 'f', 8));
        outlets << o;
    }
    for (auto _ : state) benchmark::DoNotOptimize(QXOutletSearch::GetSortMutablArr(outlets, 30.59, 114.30, 30000));
}
BENCHMARK(BM_Nearest50Of5000)->Unit(benchmark::kMillisecond);

// One frame of a pan: the map moves a few points and draws itself, its tiles at hand in the
// offline store (as after the first frames).
static void BM_MapPanFrame(benchmark::State& state) {
    QTemporaryDir home;
    pf::Paths::setHome(home.path());
    pf::Strings::setOverride(qxmap::TileSource::kTileAddress, "http://127.0.0.1:9/{z}/{x}/{y}.png");
    {
        // The store lives in this block, so it leaves scope before the map is created.
        qxmap::MBTilesFile store(qxmap::OfflineMapService::storePath());
        store.open(true);
        QImage tile(256, 256, QImage::Format_RGB32);
        tile.fill(QColor(0xf4, 0xf1, 0xe8));
        QPainter(&tile).drawText(20, 20, "tile");
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        tile.save(&buffer, "PNG");
        // Every zoom-16 tile in the box gets the same PNG, so the pan never needs to fetch a tile.
        for (const auto& key : qxmap::WebMercator::tilesIn({30.50, 114.20, 30.70, 114.40}, 16)) store.putTile(key, png);
    }
    qxmap::MapView map;
    pf::setFrame(&map, 0, 0, 320, 483);
    map.setCenterCoordinate({30.59, 114.30});
    map.setZoomLevel(16);
    // The image is twice the view size with a device pixel ratio of 2, so drawing happens at a
    // high-density scale.
    QImage frame(320 * 2, 483 * 2, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(2);
    { QPainter warm(&frame); map.renderMap(warm); }
    int step = 0;
    for (auto _ : state) {
        // x moves +3 for steps 0–19 and −3 for steps 20–39. y moves +2 for steps 0–9 and −2 for
        // steps 10–19. The view therefore sways around its start point instead of drifting away.
        map.panBy(QPointF(step % 40 < 20 ? 3 : -3, 2 * (step % 20 < 10 ? 1 : -1)));
        ++step;
        QPainter p(&frame);
        map.renderMap(p);
    }
}
BENCHMARK(BM_MapPanFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
