#include "SegmentPager.h"
#include "Button.h"
#include "QXSegmentView.h"
#include "Screen.h"
#include "ScrollView.h"
#include "View.h"

SegmentPager::SegmentPager(QXSegmentView* segment, pf::ScrollView* pages, const QStringList& titles, QObject* parent)
    : QObject(parent), segment_(segment), pages_(pages) {
    segment->setTitles(titles);
    pages->setPagingEnabled(true);
    pages->setDelegate(this);
    segment->segmentClickAtIndex = [this](int index) {
        pages_->setContentOffset(QPointF(index * pf::Screen::width(), 0), true);
        if (segmentChosen) segmentChosen(index);
    };
}

void SegmentPager::scrollViewDidEndDecelerating(pf::ScrollView* scrollView) {
    if (scrollView != pages_) return;
    const int page = int(scrollView->contentOffset().x() / pf::Screen::width());
    if (auto* button = qobject_cast<pf::Button*>(pf::viewWithTag(segment_, QXSegmentView::kFirstTag + page)))
        segment_->setSelSegmentBtn(button);
}
