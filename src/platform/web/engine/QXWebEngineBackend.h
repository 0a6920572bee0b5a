#pragma once
#include <QObject>
#include "WebEngineBackend.h"

class QWebEngineView;
class QXWebEnginePage;

// A browser on Qt WebEngine (Chromium): a QWebEngineView whose page asks before every
// main-frame navigation. It is a child of its browser widget and dies with it.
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
    QWebEngineView* view_;
    QXWebEnginePage* page_;
    Listener listener_;
};
