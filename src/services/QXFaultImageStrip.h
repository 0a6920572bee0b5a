#pragma once
#include <QImage>
#include <QList>
#include <functional>

namespace pf { class ScrollView; }

// The picture strip of the fault pages: every picture stretched into a square as high as
// the strip, 5 points apart, scrolling sideways. The form adds a 30 x 30 delete button
// at each picture's top right (tag and name "btn_removeimage_N" by index).
class QXFaultImageStrip {
public:
    using Remove = std::function<void(int index)>;
    static constexpr double kGap = 5;
    static constexpr double kDeleteSide = 30;

    // Removes every view of the strip and shows the pictures; a null image leaves its
    // square empty. Without `remove` there are no delete buttons.
    static void show(pf::ScrollView* strip, const QList<QImage>& pictures, const Remove& remove = {});
};
