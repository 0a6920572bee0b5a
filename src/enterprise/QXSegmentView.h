#pragma once
#include <QStringList>
#include <functional>
#include "View.h"

namespace pf {
class Button;
}

// Two segments side by side on #f5f5f5; the selected one on the edition's yellow. The first
// is selected at first; a tap selects a segment and reports its index (0 or 1).
class QXSegmentView : public pf::View {
    Q_OBJECT
public:
    static constexpr int kFirstTag = 1000;
    static constexpr const char* kSelectedColor = "#fec80b";

    static QXSegmentView* segmentView(QWidget* parent = nullptr);

    pf::Button* segment0() const { return segment0_; }
    pf::Button* segment1() const { return segment1_; }
    pf::Button* selSegmentBtn() const { return selSegmentBtn_; }
    void setSelSegmentBtn(pf::Button* button);
    QStringList titles() const { return titles_; }
    void setTitles(const QStringList& titles);
    void segmentClicked(pf::Button* button);

    std::function<void(int)> segmentClickAtIndex;

protected:
    void layoutSubviews() override;

private:
    explicit QXSegmentView(QWidget* parent);
    pf::Button* makeSegment(int tag);

    pf::Button* segment0_;
    pf::Button* segment1_;
    pf::Button* selSegmentBtn_ = nullptr;
    QStringList titles_;
};
