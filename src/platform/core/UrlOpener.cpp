/*
 * Opens URLs through the desktop and records every accepted one, so a record-only mode can stand
 * in for opening.
 */
#include "UrlOpener.h"
#include <QDesktopServices>

namespace pf {

namespace {
struct State { bool recordOnly = false; QList<QUrl> opened; };
State& state() { static State s; return s; }
}

bool UrlOpener::canOpenURL(const QUrl& url) { return url.isValid() && !url.scheme().isEmpty(); }

bool UrlOpener::openURL(const QUrl& url) {
    if (!canOpenURL(url)) return false;
    // The URL is recorded before it is dispatched, so it is listed even when the desktop fails to
    // open it. A tel: URL reports success without being opened.
    state().opened.append(url);
    if (state().recordOnly || url.scheme() == "tel") return true; // no telephone on a desktop
    return QDesktopServices::openUrl(url);
}

void UrlOpener::setRecordOnly(bool recordOnly) { state().recordOnly = recordOnly; }
const QList<QUrl>& UrlOpener::opened() { return state().opened; }
void UrlOpener::clear() { state().opened.clear(); }

} // namespace pf
