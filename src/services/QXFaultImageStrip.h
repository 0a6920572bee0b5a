#pragma once
#include <QImage>
#include <QList>
#include <QSet>
#include <functional>
#include <memory>

namespace pf { class ScrollView; }

// The picture strip of the fault pages: every picture stretched into a square as high as
// the strip, 5 points apart, scrolling sideways. The form adds a 30 x 30 delete button
// at each picture's top right (tag and name "btn_removeimage_N" by index), or, on one the
// service holds, "已上传" across its foot ("lb_held_N"): that one is not to be attached again.
class QXFaultImageStrip {
public:
    using Remove = std::function<void(int index)>;
    static constexpr double kGap = 5;
    static constexpr double kDeleteSide = 30;
    static constexpr double kHeldMarkHeight = 16;
    // A picture removed: those after it slide into place, and the window takes no touch
    // meanwhile, so that the second tap of a double tap never lands on the next one's button.
    static constexpr double kSlideSeconds = 0.3;

    // Removes every view of the strip and shows the pictures; a null image leaves its
    // square empty. Without `remove` there are no delete buttons, nor on the pictures
    // `held` names, which say they are held instead. With `removedAt`, the pictures from
    // there on slide in from one place to the right.
    static void show(pf::ScrollView* strip, const QList<QImage>& pictures, const Remove& remove = {},
                     const QSet<int>& held = {}, int removedAt = -1);
    // A delete button was tapped: the window takes no touch until the strip has slid (the
    // hold is released when `done`, holding it, goes).
    static std::shared_ptr<void> holdTouches(pf::ScrollView* strip);
};
