/*
 * Loads plugin libraries by bare name from one folder. The name gets a "lib" prefix, so "foo"
 * becomes <directory>/libfoo, and QPluginLoader adds the platform's file suffix.
 */
#include "Plugins.h"
#include <QDir>
#include <QPluginLoader>

namespace pf {

QString Plugins::directory() {
    return qEnvironmentVariableIsSet("QXPHONE_PLUGINS") ? qEnvironmentVariable("QXPHONE_PLUGINS")
                                                       : QStringLiteral(QXPHONE_PLUGINS_DEFAULT);
}

QObject* Plugins::load(const QString& name, QString* error) {
    QPluginLoader loader(QDir(directory()).filePath(QStringLiteral("lib") + name));
    QObject* root = loader.instance();
    if (!root && error) *error = loader.errorString();
    return root;
}

} // namespace pf
