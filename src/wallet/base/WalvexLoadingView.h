#pragma once
#include "View.h"

// The wallet's one loading overlay: it covers the whole window (swallowing every touch)
// with a dark rounded box in the middle holding a spinner and "加载中...".
//
// It is counted: every show() needs its close(), and the overlay stays until the last
// running request has closed it, so two overlapping requests never uncover the screen
// while one of them still runs.
class WalvexLoadingView : public pf::View {
    Q_OBJECT
public:
    static WalvexLoadingView* shareLoadingView();

    // Puts the overlay on the key window, above every page (the presented ones too), and
    // counts one user.
    void show();
    // Counts one user less; the overlay leaves the screen when none is left.
    void close();

    int users() const { return users_; }
    bool isShown() const;
    bool isLikeSynchro() const { return true; }

protected:
    bool touchesBegan(const QPointF&) override { return true; }
    bool touchesMoved(const QPointF&) override { return true; }
    bool touchesEnded(const QPointF&) override { return true; }

private:
    WalvexLoadingView();
    void place();
    int users_ = 0;
};
