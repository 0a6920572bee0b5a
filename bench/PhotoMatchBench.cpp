/*
 * Times how QXPhotoLook values are built from JPEG bytes and how QXPhotoPairing pairs them, first
 * each alone and then both together. The inputs are three synthetic photographs and their re-saved
 * copies. walk() builds these inputs once, on first use. After the registered benchmarks, main
 * runs compare() once to warm up, then times ten runs of it and prints whether the mean fits in 16
 * ms.
 */
#include <benchmark/benchmark.h>
#include <QBuffer>
#include <QElapsedTimer>
#include <functional>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdio>
#include "QXPhotoLook.h"
#include "QXPhotoPairing.h"

// What a report's walk compares once every picture the service gave back is in: what each of
// three pictures and each of three photographs shows, then how they pair. It runs on the
// window's thread; the target is that it fits in a frame (16 ms).
namespace {
QByteArray jpegOf(const QImage& image, int quality) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded in memory, at the given quality, into the returned bytes.
    image.save(&buffer, "JPEG", quality);
    return out;
}
// A 400 x 400 photograph as a phone uploads it: shapes under a sky and sensor grain.
QByteArray photograph(quint32 seed) {
    QImage image(400, 400, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(150, 170, 200));
    sky.setColorAt(1, QColor(90, 80, 60));
    p.fillRect(image.rect(), sky);
    // Shapes use seed and grain uses seed + 1, so the two random streams differ while each seed
    // always yields the same image.
    QRandomGenerator shapes(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 25; ++i) {
        p.setBrush(QColor(shapes.bounded(256), shapes.bounded(256), shapes.bounded(256)));
        p.drawEllipse(shapes.bounded(400), shapes.bounded(400), 20 + shapes.bounded(120), 20 + shapes.bounded(120));
    }
    // The painter is ended before pixels are written directly through scanLine.
    p.end();
    QRandomGenerator grain(seed + 1);
    for (int y = 0; y < 400; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 400; ++x) {
            // d lies in −3..3 and is added to all three channels. qBound clamps the result, so 254
            // + 3 gives 255.
            const int d = grain.bounded(7) - 3;
            line[x] = qRgb(qBound(0, qRed(line[x]) + d, 255), qBound(0, qGreen(line[x]) + d, 255),
                           qBound(0, qBlue(line[x]) + d, 255));
        }
    }
    return jpegOf(image, 100);
}
struct Walk {
    QList<QByteArray> photos, pictures; // as uploaded; as given back, re-saved
};
const Walk& walk() {
    // A function-local static is initialised once, on the first call.
    static const Walk w = [] {
        Walk out;
        for (quint32 seed = 1; seed <= 3; ++seed) {
            out.photos << photograph(seed);
            // Each picture is its photograph decoded and re-saved at quality 70, so each pair
            // differs slightly, as a returned picture would.
            out.pictures << jpegOf(QImage::fromData(out.photos.last()), 70);
        }
        return out;
    }();
    return w;
}
double millisOf(const std::function<void()>& run, int times) {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < times; ++i) run();
    // Nanoseconds divided by 1e6 give milliseconds, then the total is divided by the run count;
    // 40,000,000 ns over 10 runs gives 4.0 ms.
    return double(clock.nsecsElapsed()) / 1e6 / times;
}
void compare() {
    // Every call rebuilds all six looks from bytes, so compare() includes the cost of decoding as
    // well as pairing.
    QList<std::optional<QXPhotoLook>> pictures, photos;
    for (const QByteArray& p : walk().pictures) pictures << QXPhotoLook::of(p);
    for (const QByteArray& p : walk().photos) photos << QXPhotoLook::of(p);
    benchmark::DoNotOptimize(QXPhotoPairing::pair(pictures, photos));
}
} // namespace

static void BM_LookOfAPhotograph(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(QXPhotoLook::of(walk().photos.first()));
}
BENCHMARK(BM_LookOfAPhotograph)->Unit(benchmark::kMillisecond);

static void BM_PairingOfThreePictures(benchmark::State& state) {
    // The looks are built before the loop, so only pairing is timed.
    QList<std::optional<QXPhotoLook>> pictures, photos;
    for (const QByteArray& p : walk().pictures) pictures << QXPhotoLook::of(p);
    for (const QByteArray& p : walk().photos) photos << QXPhotoLook::of(p);
    for (auto _ : state) benchmark::DoNotOptimize(QXPhotoPairing::pair(pictures, photos));
}
BENCHMARK(BM_PairingOfThreePictures)->Unit(benchmark::kMicrosecond);

static void BM_WalkComparison(benchmark::State& state) {
    for (auto _ : state) compare();
}
BENCHMARK(BM_WalkComparison)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The warm-up run keeps first-use costs out of the ten timed runs.
    compare(); // warm
    const double ms = millisOf(compare, 10);
    std::printf("a walk's comparison of three pictures with three photographs: %.1f ms (target <= 16 ms, a frame)%s\n", ms,
                ms <= 16 ? "" : " ABOVE TARGET");
    return 0;
}
