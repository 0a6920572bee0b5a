#pragma once
#include <QStringList>
#include <QUrl>

// The application's own sites: the hosts of the services it talks to, as the strings
// table gives their addresses now (deployment values). Their pages share the browser's
// readied renderer process; a page of any other host runs in a process apart.
class QXOwnSites {
public:
    static QStringList hosts();
    // Pages without a host (the empty page, local files) are the application's own.
    static bool contains(const QUrl& url);
};
