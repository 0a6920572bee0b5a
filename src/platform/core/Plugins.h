#pragma once
#include <QObject>
#include <QString>

namespace pf {

// Parts of the application that pull in large libraries (the browser engine, the sound
// card) are shared-library plugins loaded when first used, so the start path never loads
// those libraries. They are looked for in QXPHONE_PLUGINS, else in the build's plugin folder.
class Plugins {
public:
    // The plugin's root object (kept loaded for the rest of the run), or null with
    // `error` set when it cannot be loaded.
    static QObject* load(const QString& name, QString* error = nullptr);
    static QString directory();
};

} // namespace pf
