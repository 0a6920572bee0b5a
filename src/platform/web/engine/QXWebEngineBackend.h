#pragma once
#include <QObject>
#include <QUrl>
#include "WebEngineBackend.h"

class QWebEngineView;
class QXWebEnginePage;

// A browser on Qt WebEngine (Chromium): a QWebEngineView whose page asks before every
// main-frame navigation. It is a child of its browser widget and dies with it.
// The application's own sites share one renderer process (the one the readying browser
// keeps); a page of any other site gets a page of another profile, which never shares a
// process with them, so content nobody at the utility controls runs apart.
class QXWebEngineBackend : public QObject, public pf::WebEngineBackend {
    Q_OBJECT
public:
    QXWebEngineBackend(QWidget* parent, Listener listener);

    QWidget* widget() override;
    void load(const QUrl& url) override;
    void stop() override;
    QUrl url() const override;
    bool canGoBack() const override;
    void goBack() override;
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override;

private:
    bool isOwn(const QUrl& url) const;
    // Gives the view a page of the profile `url` belongs to, unless its page is one.
    void usePageFor(const QUrl& url);
    bool shouldStart(const QUrl& url, pf::WebNavigationType type);
    // A navigation that leaves the own sites, or comes back to them, goes on in a page of
    // the other profile.
    void handOver(const QUrl& url);

    QWebEngineView* view_;
    QXWebEnginePage* page_ = nullptr;
    bool ownPage_ = true;
    QUrl handedOver_; // already asked for: the new page's first navigation goes on unasked
    Listener listener_;
};
