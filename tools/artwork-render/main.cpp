#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include "Image.h"

// Renders every SVG of the resource folder into OUT_DIR as NAME@2x.png (two pixels a
// point, as the phone screen draws them), so the running application parses no SVG.
// Usage: artwork-render RESOURCE_DIR OUT_DIR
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
        const QString target = out + "/" + svg.completeBaseName() + "@2x.png";
        if (image.isNull() || !image.save(target, "PNG")) {
            std::fprintf(stderr, "artwork-render: cannot render %s\n", qPrintable(svg.filePath()));
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
