#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include "Image.h"
#include "RawImageFile.h"
#include "RuntimeDirectory.h"

// Renders every SVG of the resource folder into OUT_DIR at two pixels a point (as the
// phone screen draws them), as NAME@2x.qxraw: raw pixels the application reads without
// decoding, so it parses no SVG and inflates no PNG for its artwork.
// Usage: artwork-render RESOURCE_DIR OUT_DIR
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    pf::RuntimeDirectory::provide();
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
        const QString target = out + "/" + svg.completeBaseName() + "@2x.qxraw";
        if (!pf::RawImageFile::write(image, target)) {
            std::fprintf(stderr, "artwork-render: cannot render %s\n", qPrintable(svg.filePath()));
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
