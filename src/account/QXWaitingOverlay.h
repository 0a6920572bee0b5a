#pragma once
#include <QWidget>

// The cover an account page puts over itself while a request runs: a black, half
// transparent view as large as the screen (tag 100000) with a white 40 x 40 spinner in
// the middle. It takes the touches, so nothing on the page starts a second request.
//
//   QXWaitingOverlay::show(view(), {.borderWidth = 2, .masksToBounds = true});  // BeginRequest
//   QXWaitingOverlay::hide(view());                                               // reply or failure
class QXWaitingOverlay {
public:
    static constexpr int kTag = 100000;

    struct Look {
        double borderWidth = 0;
        double cornerRadius = 0;
        bool masksToBounds = false;
    };

    // Adds the cover to `pageView` unless it already has one (a request chain announces
    // each of its requests; one cover is enough and one removal clears it).
    static void show(QWidget* pageView, const Look& look);
    // Stops the spinner and removes every cover of `pageView`.
    static void hide(QWidget* pageView);
    static bool isShown(QWidget* pageView);
};
