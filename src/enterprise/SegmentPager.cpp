/*
 * Links a segmented control to a horizontally paged scroll view. The constructor makes a tapped
 * segment scroll to its page before reporting it, and the delegate call makes a swiped-to page
 * select its segment without reporting. install builds both on a view, with one vertically
 * scrolling page per name. fitPages sizes the pages whenever the outer view is resized, and
 * fitPage sets how far one page's content reaches.
 */
#include "SegmentPager.h"
#include "Button.h"
#include "ParentFill.h"
#include "QXSegmentView.h"
#include "Screen.h"
#include "ScrollView.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
// After a change of size the content stays within its ends.
void keepInside(pf::ScrollView* page) {
    // Content 500 tall in a 300-tall page gives a furthest offset of 200, so an offset of 250 is
    // pulled back to 200; content shorter than the page gives 0.
    const double most = std::max(0.0, page->contentSize().height() - pf::height(page));
    const QPointF at = page->contentOffset();
    if (at.y() > most) page->setContentOffset(QPointF(at.x(), most));
}
} // namespace

SegmentPager::SegmentPager(QXSegmentView* segment, pf::ScrollView* pages, const QStringList& titles, QObject* parent)
    : QObject(parent), segment_(segment), pages_(pages) {
    segment->setTitles(titles);
    pages->setPagingEnabled(true);
    // The pager is the delegate so it can learn when a swipe comes to rest.
    pages->setDelegate(this);
    segment->segmentClickAtIndex = [this](int index) {
        // A tap on segment 1 scrolls to an offset of one screen width, animated, then reports the
        // index.
        pages_->setContentOffset(QPointF(index * pf::Screen::width(), 0), true);
        if (segmentChosen) segmentChosen(index);
    };
}

SegmentPager* SegmentPager::install(QWidget* view, double y, const QString& pagesName, const QStringList& pageNames,
                                   const QStringList& titles, QObject* parent) {
    const double W = pf::width(view);
    auto* segmentHost = new pf::View(QRectF(0, y, W, kSegmentHeight), view);
    segmentHost->setObjectName("segmentView");
    auto* segment = QXSegmentView::segmentView(segmentHost);
    pf::setFrame(segment, pf::bounds(segmentHost));
    // Starts at zero height; the pin below sets the real height.
    auto* pages = new pf::ScrollView(QRectF(0, y + kSegmentHeight, W, 0), view);
    pages->setObjectName(pagesName);
    pages->setShowsHorizontalScrollIndicator(false);
    auto* pager = new SegmentPager(segment, pages, titles, parent);
    for (int i = 0; i < pageNames.size(); ++i) {
        // Pages sit side by side, page i starting at i times the width.
        auto* page = new pf::ScrollView(QRectF(i * W, 0, W, 0), pages);
        page->setObjectName(pageNames.at(i));
        pager->pageViews_.append(page);
    }
    // The pin calls fitPages after each resize, so the pages keep the height the view leaves them.
    pf::ParentFill::pin(pages, y + kSegmentHeight, [pager] { pager->fitPages(); });
    return pager;
}

// The pages take the height the page leaves them; each keeps the content it holds.
void SegmentPager::fitPages() {
    const double W = pf::width(pages_), h = pf::height(pages_);
    // The content is exactly one page tall, so the outer view only pages sideways.
    pages_->setContentSize({pageViews_.size() * W, h});
    for (int i = 0; i < pageViews_.size(); ++i) {
        pf::ScrollView* page = pageViews_.at(i);
        pf::setFrame(page, QRectF(i * W, 0, W, h));
        keepInside(page);
    }
}

void SegmentPager::fitPage(pf::ScrollView* page, double bottom) {
    // The content is as wide as the page, so the page scrolls only up and down.
    page->setContentSize({pf::width(page), bottom});
    keepInside(page);
}

void SegmentPager::scrollViewDidEndDecelerating(pf::ScrollView* scrollView) {
    // Only the outer scroll view selects a segment.
    if (scrollView != pages_) return;
    // The offset is truncated to a page index; an offset of 375 on a 375-wide screen gives page 1
    // and tag kFirstTag + 1.
    const int page = int(scrollView->contentOffset().x() / pf::Screen::width());
    // Calls setSelSegmentBtn rather than segmentClicked, so a swipe selects the segment without
    // reporting it.
    if (auto* button = qobject_cast<pf::Button*>(pf::viewWithTag(segment_, QXSegmentView::kFirstTag + page)))
        segment_->setSelSegmentBtn(button);
}
