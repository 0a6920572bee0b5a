#pragma once

// Picks the web views of this run: the browser engine in the running application, the
// recording stand-in (no browser) under test and in scripted runs, which run on the
// manual clock. QXPHONE_WEBVIEW=webengine or =recording overrides the choice.
class QXWebViews {
public:
    static void install();
};
