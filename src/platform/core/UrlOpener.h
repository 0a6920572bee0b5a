#pragma once
#include <QStringList>
#include <QUrl>

namespace pf {

// Opens URLs (telephone "tel:", web) the way the phone would. Under test it only
// records what was asked; the application hands web URLs to the desktop.
class UrlOpener {
public:
    static bool openURL(const QUrl& url);
    static bool canOpenURL(const QUrl& url);
    static void setRecordOnly(bool recordOnly);
    static const QList<QUrl>& opened();
    static void clear();
};

} // namespace pf
