#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace pf {

// Images of the application's resources. Sizes are in points: "@2x" files and SVG
// artwork carry a device pixel ratio of 2. A missing or unreadable image is an empty
// pixmap, never a failure.
class Image {
public:
    // Looks for `name`, `name`.png, `name`@2x.png (also with a ".png" name's stem) in the
    // resource directory, then for the stem's artwork rendered at build time (Paths), then for
    // `name`.svg in the resource directory.
    static QPixmap named(const QString& name);
    // SVG artwork drawn at `scale` pixels per point (its size in points is the SVG's own);
    // null when the file is not valid SVG.
    static QImage renderSvg(const QString& path, double scale);
    // A skinned image: the skin name followed directly by the base name.
    static QPixmap skinned(const QString& skin, const QString& baseName) { return named(skin + baseName); }
    // Decodes image bytes (PNG, JPEG, ...); empty when they do not decode.
    static QPixmap fromData(const QByteArray& data);
    // An image of 1 x 1 point at scale 1, filled with the colour.
    static QPixmap imageWithColor(const QColor& color);
};

} // namespace pf
