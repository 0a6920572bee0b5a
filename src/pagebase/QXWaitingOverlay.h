#pragma once
#include <QWidget>

namespace pf { class ActivityIndicator; }

// The cover a page puts over itself while a request runs: a black, partly transparent
// view as large as the screen (tag 100000) with a white 40 x 40 spinner in the middle.
// Opacity and border differ by page. It takes the touches, so nothing on the page starts
// a second request.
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
        double alpha = 0.5;
        int tag = kTag; // a page with two kinds of cover tells them apart by tag
    };

    // Adds the cover to `pageView` unless it already has one (a request chain announces
    // each of its requests; one cover is enough and one removal clears it). Returns the
    // spinner of the new cover, or null when none was added.
    static pf::ActivityIndicator* show(QWidget* pageView, const Look& look);
    // Stops the spinner and removes every cover of `pageView` with that tag.
    static void hide(QWidget* pageView, int tag = kTag);
    static bool isShown(QWidget* pageView, int tag = kTag);
};
