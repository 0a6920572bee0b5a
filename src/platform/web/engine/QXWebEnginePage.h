#pragma once
#include <QWebEnginePage>
#include <functional>
#include "WebViewDelegate.h"

// A browser page that asks before every navigation of its main frame.
class QXWebEnginePage : public QWebEnginePage {
    Q_OBJECT
public:
    using Question = std::function<bool(const QUrl&, pf::WebNavigationType)>;

    QXWebEnginePage(QWebEngineProfile* profile, Question shouldStart, QObject* parent = nullptr);

    static pf::WebNavigationType typeOf(NavigationType type);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    Question shouldStart_;
};
