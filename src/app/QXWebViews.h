#pragma once

// Picks the web views of this run: the browser engine in the running application, the
// recording stand-in (no browser) under test and in scripted runs, which run on the
// manual clock. QXPHONE_WEBVIEW=webengine or =recording overrides the choice.
class QXWebViews {
public:
    static void install();
    // Readies the browser engine a while after the window's first frame, while the start
    // page waits, so that no web page later waits for it (nothing when pages are not shown
    // by the engine).
    static void prepareWhenIdle();
    static constexpr double kIdleDelay = 1.0;
};
