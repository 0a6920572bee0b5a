#include "SegmentPager.h"
#include "Button.h"
#include "QXSegmentView.h"
#include "Screen.h"
#include "ScrollView.h"
#include "View.h"
#include "ViewFrame.h"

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

SegmentPager* SegmentPager::install(QWidget* view, double y, const QString& pagesName, const QStringList& titles,
                                   QObject* parent) {
    const double W = pf::width(view), H = pf::height(view);
    auto* segmentHost = new pf::View(QRectF(0, y, W, kSegmentHeight), view);
    segmentHost->setObjectName("segmentView");
    auto* segment = QXSegmentView::segmentView(segmentHost);
    pf::setFrame(segment, pf::bounds(segmentHost));
    auto* pages = new pf::ScrollView(QRectF(0, y + kSegmentHeight, W, H - y - kSegmentHeight), view);
    pages->setObjectName(pagesName);
    pages->setShowsHorizontalScrollIndicator(false);
    pages->setContentSize({2 * W, pf::height(pages)});
    return new SegmentPager(segment, pages, titles, parent);
}

void SegmentPager::scrollViewDidEndDecelerating(pf::ScrollView* scrollView) {
    if (scrollView != pages_) return;
    const int page = int(scrollView->contentOffset().x() / pf::Screen::width());
    if (auto* button = qobject_cast<pf::Button*>(pf::viewWithTag(segment_, QXSegmentView::kFirstTag + page)))
        segment_->setSelSegmentBtn(button);
}
