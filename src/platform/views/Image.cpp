#include "Image.h"
#include "Paths.h"
#include "Screen.h"
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace pf {

namespace {
QPixmap loadFile(const QString& path, double ratio) {
    QPixmap p;
    if (!p.load(path)) return {};
    p.setDevicePixelRatio(ratio);
    return p;
}

// "@2x" in a file name means two pixels per point.
double ratioOf(const QString& path) { return QFileInfo(path).completeBaseName().endsWith("@2x") ? 2.0 : 1.0; }
}

QPixmap Image::named(const QString& name) {
    if (name.isEmpty()) return {};
    const QString stem = name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? name.chopped(4) : name;
    for (const QString& candidate : {name, name + ".png", stem + "@2x.png"}) {
        const QString path = Paths::pathForResource(candidate);
        if (path.isEmpty() || QFileInfo(path).isDir()) continue;
        const QPixmap p = loadFile(path, ratioOf(path));
        if (!p.isNull()) return p;
    }
    for (const char* kind : {"@2x.ppm", "@2x.png"}) {
        const QString rendered = Paths::pathForRenderedArtwork(stem + kind);
        if (rendered.isEmpty()) continue;
        const QPixmap p = loadFile(rendered, 2.0);
        if (!p.isNull()) return p;
    }
    const QString svg = Paths::pathForResource(stem + ".svg");
    if (svg.isEmpty()) return {};
    const double ratio = Screen::scale();
    QPixmap p = QPixmap::fromImage(renderSvg(svg, ratio));
    p.setDevicePixelRatio(ratio);
    return p;
}

QImage Image::renderSvg(const QString& path, double scale) {
    QSvgRenderer svg(path);
    if (!svg.isValid()) return {};
    QImage image(svg.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

QPixmap Image::fromData(const QByteArray& data) {
    QPixmap p;
    if (data.isEmpty() || !p.loadFromData(data)) return {};
    return p;
}

QPixmap Image::imageWithColor(const QColor& color) {
    QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
    img.fill(color.isValid() ? color : QColor(Qt::transparent));
    return QPixmap::fromImage(img);
}

} // namespace pf
