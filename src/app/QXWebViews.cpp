#include "QXWebViews.h"
#include "Clock.h"
#include "QXNetRequest.h"
#include "QXNetwork.h"
#include "QXWebEngineView.h"
#include "QXWebEngineWarmUp.h"
#include "RecordingWebView.h"

void QXWebViews::install() {
    // A page that does not come is given up as a request of the application would be.
    pf::WebView::setLoadTimeout(QXNetRequest::kGetTimeout);
    // The stand-in fetches with the application's manager, so scripted waits see its loads.
    pf::RecordingWebView::setNetworkAccessManager(QXNetwork::manager());
    const QByteArray wanted = qgetenv("QXPHONE_WEBVIEW");
    const bool manualClock = dynamic_cast<pf::ManualClock*>(&pf::Clock::current()) != nullptr;
    const bool engine = wanted == "webengine" || (wanted.isEmpty() && !manualClock);
    if (engine) {
        QXWebEngineView::install();
        pf::WebView::setPreparation([] { QXWebEngineWarmUp::start(kPrepareDelay); });
    } else {
        pf::WebView::setFactory({});
        pf::WebView::setPreparation({});
    }
}
