#pragma once
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include "ScrollViewDelegate.h"

class QXSegmentView;
namespace pf {
class ScrollView;
}

// Ties a two-segment selector to a horizontally paged scroll view of screen-wide pages: a
// tapped segment scrolls (animated) to its page and is then reported; a page the user swiped
// to selects its segment without reporting it.
class SegmentPager : public QObject, public pf::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr double kSegmentHeight = 40;

    SegmentPager(QXSegmentView* segment, pf::ScrollView* pages, const QStringList& titles, QObject* parent);
    // Builds both on `view`: the selector, in a host named "segmentView", across the top at
    // `y`, and below it the scroll view named `pagesName`, two pages wide, down to the bottom
    // of `view` however tall the page becomes. Each page is a scroll view of its own, named
    // by `pageNames`, that scrolls up and down through what it holds (see fitPage).
    static SegmentPager* install(QWidget* view, double y, const QString& pagesName, const QStringList& pageNames,
                                 const QStringList& titles, QObject* parent);

    QXSegmentView* segment() const { return segment_; }
    pf::ScrollView* pages() const { return pages_; }
    pf::ScrollView* page(int index) const { return pageViews_.value(index); }
    // A page holds content down to `bottom` (its last view's bottom edge plus a margin).
    static void fitPage(pf::ScrollView* page, double bottom);

    std::function<void(int)> segmentChosen;

    void scrollViewDidEndDecelerating(pf::ScrollView* scrollView) override;

private:
    void fitPages();

    QXSegmentView* segment_;
    QList<pf::ScrollView*> pageViews_;
    pf::ScrollView* pages_;
};
