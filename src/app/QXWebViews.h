#pragma once

// Picks the web views of this run: the browser engine in the running application, the
// recording stand-in (no browser) under test and in scripted runs, which run on the
// manual clock. QXPHONE_WEBVIEW=webengine or =recording overrides the choice.
//
// The engine costs a customer who never opens a web page nothing: it is loaded and readied
// only once a page that offers web pages appears (pf::WebView::prepare), a short while
// after it came on screen, or by the first web page itself.
class QXWebViews {
public:
    static void install();
    static constexpr double kPrepareDelay = 0.1;
};
