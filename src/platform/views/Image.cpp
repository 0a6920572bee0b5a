#include "Image.h"
#include "Paths.h"
#include "RawImageFile.h"
#include "Screen.h"
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

namespace pf {

namespace {
// The rendered artwork is raw pixels. Anything else is read by its suffix first: left to
// guess, the image reader loads every image plugin (and their codec libraries) to ask
// whether it knows the format, which costs milliseconds even for built-in formats like PNG.
// A file whose contents do not match its suffix still loads, by the guessing road.
QImage readFile(const QString& path) {
    if (path.endsWith(QLatin1String(".qxraw"))) return RawImageFile::read(path);
    QImageReader bySuffix(path, QFileInfo(path).suffix().toLower().toLatin1());
    bySuffix.setAutoDetectImageFormat(false);
    QImage image = bySuffix.read();
    if (image.isNull()) image = QImageReader(path).read();
    return image;
}

// Artwork is asked for again by every row and bar that shows it: decoded once, kept in the
// pixmap cache under the file's path, modification time and size.
QPixmap loadFile(const QString& path, double ratio) {
    const QFileInfo info(path);
    const QString key = QStringLiteral("pf.image:%1:%2:%3")
                            .arg(path)
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(info.size());
    QPixmap p;
    if (QPixmapCache::find(key, &p)) return p;
    QImage image = readFile(path);
    if (image.isNull()) return {};
    // The ratio goes on the image: set on the pixmap it would copy every pixel. Raw artwork
    // already says whether it is opaque, so the pixel scan is skipped for it.
    image.setDevicePixelRatio(ratio);
    const bool raw = path.endsWith(QLatin1String(".qxraw"));
    p = QPixmap::fromImage(std::move(image), raw ? Qt::NoOpaqueDetection : Qt::AutoColor);
    QPixmapCache::insert(key, p);
    return p;
}

// "@2x" in a file name means two pixels per point.
double ratioOf(const QString& path) { return QFileInfo(path).completeBaseName().endsWith("@2x") ? 2.0 : 1.0; }
}

QPixmap Image::named(const QString& name) {
    if (name.isEmpty()) return {};
    const bool suffixed = name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ||
                          name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    const QString stem = suffixed ? name.chopped(4) : name; // drawn artwork goes by the stem
    for (const QString& candidate : {name, name + ".png", stem + "@2x.png"}) {
        const QString path = Paths::pathForResource(candidate);
        if (path.isEmpty() || QFileInfo(path).isDir()) continue;
        const QPixmap p = loadFile(path, ratioOf(path));
        if (!p.isNull()) return p;
    }
    const QString rendered = Paths::pathForRenderedArtwork(stem + "@2x.qxraw");
    if (!rendered.isEmpty()) {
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

// Through Qt's SVG image plugin, loaded only when a picture is drawn from SVG (the
// application does not link the SVG library).
QImage Image::renderSvg(const QString& path, double scale) {
    QImageReader svg(path, "svg");
    svg.setAutoDetectImageFormat(false);
    const QSize size = svg.size();
    if (!size.isValid()) return {};
    svg.setScaledSize(size * scale);
    svg.setBackgroundColor(Qt::transparent);
    QImage image = svg.read();
    if (image.isNull()) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
