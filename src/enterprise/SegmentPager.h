#pragma once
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
    // `y`, and below it the scroll view named `pagesName`, two pages wide, down to the bottom.
    static SegmentPager* install(QWidget* view, double y, const QString& pagesName, const QStringList& titles,
                                 QObject* parent);

    QXSegmentView* segment() const { return segment_; }
    pf::ScrollView* pages() const { return pages_; }

    std::function<void(int)> segmentChosen;

    void scrollViewDidEndDecelerating(pf::ScrollView* scrollView) override;

private:
    QXSegmentView* segment_;
    pf::ScrollView* pages_;
};
