#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include "Image.h"

// Renders every SVG of the resource folder into OUT_DIR at two pixels a point (as the
// phone screen draws them), so the running application parses no SVG: opaque artwork as
// NAME@2x.ppm (raw pixels, read several times faster than PNG: full-page pictures),
// artwork with transparency as NAME@2x.png.
// Usage: artwork-render RESOURCE_DIR OUT_DIR
namespace {

bool isOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: artwork-render RESOURCE_DIR OUT_DIR\n");
        return 2;
    }
    const QDir in(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    int failures = 0;
    for (const QFileInfo& svg : in.entryInfoList({QStringLiteral("*.svg")}, QDir::Files)) {
        const QImage image = pf::Image::renderSvg(svg.filePath(), 2.0);
        const bool opaque = !image.isNull() && isOpaque(image);
        const QString target = out + "/" + svg.completeBaseName() + (opaque ? "@2x.ppm" : "@2x.png");
        if (image.isNull() || !image.save(target, opaque ? "PPM" : "PNG")) {
            std::fprintf(stderr, "artwork-render: cannot render %s\n", qPrintable(svg.filePath()));
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
