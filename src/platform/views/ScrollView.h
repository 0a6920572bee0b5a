#pragma once
#include <QPointF>
#include <QSizeF>
#include "DelegatePtr.h"
#include "ScrollViewDelegate.h"
#include "View.h"

namespace pf {

class PanGestureRecognizer;

// A view whose children lie on a content area of contentSize, shown from
// contentOffset (children keep their frames in content coordinates). The user drags
// it (or uses the wheel); with paging it comes to rest on multiples of its size.
class ScrollView : public View {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    explicit ScrollView(const QRectF& frame, QWidget* parent = nullptr);

    ScrollViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }

    QSizeF contentSize() const { return contentSize_; }
    void setContentSize(const QSizeF& size) { contentSize_ = size; }
    QPointF contentOffset() const;
    // Any offset is taken as given (a user's drag stays within the content, give or
    // take the spring at its ends); scroll events follow every change.
    void setContentOffset(const QPointF& offset, bool animated = false);
    // What a user's drag to `offset` reports: begin dragging, the scroll, end dragging.
    void dragTo(const QPointF& offset);

    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool paging) { paging_ = paging; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool showsHorizontalScrollIndicator() const { return showsH_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsH_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsV_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsV_ = shows; }
    bool isDragging() const { return dragging_; }

    // The largest offset that still shows content (0, 0 when the content is smaller).
    QPointF maximumOffset() const;

signals:
    void didScroll();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void onPan(PanGestureRecognizer* pan);
    QPointF clamped(const QPointF& offset) const;
    QPointF restingOffset(const QPointF& offset) const;
    QPointF pageAfterDrag(const QPointF& translation) const;
    static constexpr double kPageSwipe = 50;
    void settle(const QPointF& target);

    DelegatePtr<ScrollViewDelegate> delegate_;
    QSizeF contentSize_;
    bool paging_ = false, scrollEnabled_ = true, bounces_ = true, showsH_ = true, showsV_ = true;
    bool dragging_ = false;
    QPointF dragStart_;
};

} // namespace pf
