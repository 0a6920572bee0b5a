/*
 * The browser's widget is a child of parent and owns the backend.
 */
#include "QXWebEnginePlugin.h"
#include "QXWebEngineBackend.h"

pf::WebEngineBackend* QXWebEnginePlugin::createBrowser(QWidget* parent, pf::WebEngineBackend::Listener listener) {
    return new QXWebEngineBackend(parent, std::move(listener));
}
