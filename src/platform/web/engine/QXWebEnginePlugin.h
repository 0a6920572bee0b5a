#pragma once
#include <QObject>
#include "WebEngineBackend.h"

// The browser-engine plugin (a shared library loaded on the first web page): makes
// Qt WebEngine browsers.
class QXWebEnginePlugin : public QObject, public pf::WebEnginePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QX_WEBENGINE_PLUGIN_IID)
    Q_INTERFACES(pf::WebEnginePlugin)
public:
    pf::WebEngineBackend* createBrowser(QWidget* parent, pf::WebEngineBackend::Listener listener) override;
};
