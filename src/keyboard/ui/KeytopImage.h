#pragma once
#include <QImage>
#include <QPainterPath>

namespace kb {

// The white balloon over a pressed key: a head for the enlarged character on a
// stem that stands over the key. Kind 1 has its stem centred under the head;
// kind 2 (the leftmost key) under the head's left end and kind 0 (the rightmost
// key of the top row) under its right end, so the balloon leans into the keyboard.
class KeytopImage {
public:
    static constexpr double kWidth = 82, kHeight = 124; // units

    // The outline in units, head on top.
    static QPainterPath outline(int kind);
    // The balloon for scale `s` (points a unit) at `pixelsPerPoint`.
    static QImage create(int kind, double s, double pixelsPerPoint);
};

} // namespace kb
