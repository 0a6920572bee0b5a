#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>

// The wallet's own look: the colours its screens use directly, and its images, each a file
// of the folder "PayBundle.bundle" among the application's resources, loaded by path with
// the file name exactly as the screen writes it (no scale suffix or name lookup).
class WalvexLook {
public:
    static QColor background() { return QColor(235, 241, 245); }  // every wallet screen
    static QColor primary() { return QColor(0, 162, 135); }       // buttons, links, bands
    static QColor secondary() { return QColor(0, 156, 132); }     // "更改银行", get-code, segment
    static QColor hairline() { return QColor::fromRgbF(0.769f, 0.779f, 0.787f); }

    // "<resources>/PayBundle.bundle/<file>"; empty when the resource folder has no such file.
    static QString imagePath(const QString& file);
    // The image of that file; a null pixmap when it is missing or unreadable.
    static QPixmap image(const QString& file);
};
