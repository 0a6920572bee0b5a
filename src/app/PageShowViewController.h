#pragma once
#include <QString>
#include "ScrollViewDelegate.h"
#include "ViewController.h"

// The guide: five full-screen images side by side in a paging scroll view. Dragging on
// beyond the last image leaves it: back to the about page when it came from there,
// else to the login page or, for a logged-in user, to the shell.
class PageShowViewController : public pf::ViewController, public pf::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kScrollTag = 8531;
    static constexpr int kPageCount = 5;

    explicit PageShowViewController(QObject* parent = nullptr);

    // The identifier of the page that opened the guide (null when none was given).
    QString lastpageid() const { return lastpageid_; }
    void setLastpageid(const QString& identifier) { lastpageid_ = identifier; }

    void scrollViewDidScroll(pf::ScrollView* scrollView) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void leave();

    QString lastpageid_;
    // Set once the guide asked to leave; a drag past the end reports many scroll
    // events, and each showing leaves only once.
    bool leaving_ = false;
};
