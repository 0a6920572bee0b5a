/*
 * Routes the main frame's navigation requests through the given question function, turning the
 * engine's navigation types into pf::WebNavigationType.
 */
#include "QXWebEnginePage.h"

QXWebEnginePage::QXWebEnginePage(QWebEngineProfile* profile, Question shouldStart, QObject* parent)
    : QWebEnginePage(profile, parent), shouldStart_(std::move(shouldStart)) {}

pf::WebNavigationType QXWebEnginePage::typeOf(NavigationType type) {
    switch (type) {
    case NavigationTypeLinkClicked: return pf::WebNavigationType::LinkClicked;
    case NavigationTypeFormSubmitted: return pf::WebNavigationType::FormSubmitted;
    case NavigationTypeBackForward: return pf::WebNavigationType::BackForward;
    case NavigationTypeReload: return pf::WebNavigationType::Reload;
    // Every other engine type becomes Other.
    default: return pf::WebNavigationType::Other;
    }
}

bool QXWebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // Subframe navigations, and any page made without a question, are always accepted.
    if (!isMainFrame || !shouldStart_) return true;
    return shouldStart_(url, typeOf(type));
}
