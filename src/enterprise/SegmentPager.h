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
    SegmentPager(QXSegmentView* segment, pf::ScrollView* pages, const QStringList& titles, QObject* parent);

    std::function<void(int)> segmentChosen;

    void scrollViewDidEndDecelerating(pf::ScrollView* scrollView) override;

private:
    QXSegmentView* segment_;
    pf::ScrollView* pages_;
};
