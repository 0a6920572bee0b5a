/*
 * Process-wide folder settings are held in statics. The home comes from the per-user data location
 * when none is set, and its subfolders are created on each request. Resource and rendered-artwork
 * lookups return a path only when the file exists.
 */
#include "Paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pf {

namespace {
QString g_home;
QString g_resources;
QString g_artwork;

QString ensured(const QString& path) {
    QDir().mkpath(path);
    return path;
}
}

void Paths::setHome(const QString& dir) { g_home = QDir(dir).absolutePath(); }

QString Paths::home() {
    if (g_home.isEmpty())
        g_home = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return ensured(g_home);
}

QString Paths::homeSetting() { return g_home; }

QString Paths::cachesDirectory() { return ensured(home() + "/Library/Caches"); }
QString Paths::documentsDirectory() { return ensured(home() + "/Documents"); }
QString Paths::dataDirectory() { return ensured(home() + "/Library/Preferences"); }

void Paths::setResourceDirectory(const QString& dir) { g_resources = QDir(dir).absolutePath(); }

QString Paths::resourceDirectory() {
    if (g_resources.isEmpty()) {
        // The first call fixes the folder, so a later change of QXPHONE_RESOURCES is ignored
        // unless setResourceDirectory is called. The variable's value is taken as it stands and is
        // not made absolute.
        const QString env = qEnvironmentVariable("QXPHONE_RESOURCES");
        if (!env.isEmpty()) g_resources = env;
        else g_resources = QCoreApplication::applicationDirPath() + "/resources";
    }
    return g_resources;
}

QString Paths::pathForResource(const QString& name) {
    if (name.isEmpty()) return {};
    const QString p = resourceDirectory() + "/" + name;
    // For example, "Localizable.strings" gives <resources>/Localizable.strings only when that file
    // exists, and an empty text otherwise.
    return QFileInfo::exists(p) ? p : QString();
}

// An empty folder clears the setting, so pathForRenderedArtwork returns empty for every name.
void Paths::setRenderedArtworkDirectory(const QString& dir) { g_artwork = dir.isEmpty() ? QString() : QDir(dir).absolutePath(); }

QString Paths::pathForRenderedArtwork(const QString& name) {
    if (g_artwork.isEmpty() || name.isEmpty()) return {};
    const QString p = g_artwork + "/" + name;
    return QFileInfo::exists(p) ? p : QString();
}

} // namespace pf
