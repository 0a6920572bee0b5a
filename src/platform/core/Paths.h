#pragma once
#include <QString>

namespace pf {

// The application's home: user defaults, caches and documents live below it.
// The application sets it from --home (or a per-user data folder); tests use a temporary one.
class Paths {
public:
    static void setHome(const QString& dir);
    static QString home();
    // The home as set, without making it or picking the per-user one: empty when none is set.
    static QString homeSetting();
    static QString cachesDirectory();    // <home>/Library/Caches, created on demand
    static QString documentsDirectory(); // <home>/Documents, created on demand
    static QString dataDirectory();      // <home>/Library/Preferences, created on demand
    // Folder of the application's bundled resources (images, initial files).
    static void setResourceDirectory(const QString& dir);
    static QString resourceDirectory();
    // Full path of a bundled resource file, or an empty text when it does not exist.
    static QString pathForResource(const QString& name);
    // Folder of the resources' SVG artwork rendered at build time (NAME@2x.qxraw, raw
    // pixels), so no page parses SVG; empty (the default): none, artwork is rendered when used.
    static void setRenderedArtworkDirectory(const QString& dir);
    static QString pathForRenderedArtwork(const QString& name);
};

} // namespace pf
