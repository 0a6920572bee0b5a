/*
 * Resolves wallet image names inside the PayBundle.bundle resource folder and loads them, or gives
 * a null pixmap when no path resolves.
 */
#include "WalvexLook.h"
#include "Paths.h"

QString WalvexLook::imagePath(const QString& file) {
    return pf::Paths::pathForResource(QStringLiteral("PayBundle.bundle/") + file);
}

QPixmap WalvexLook::image(const QString& file) {
    const QString path = imagePath(file);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}
