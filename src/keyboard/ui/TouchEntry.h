#pragma once
#include <QPointF>
#include <cstdint>

namespace kb {

// The keyboard's record of one tracked finger.
struct TouchEntry {
    QPointF location;       // in the keyboard view's points
    bool isHighlighted = true;
    int64_t index = 100;    // the key under the finger; 100 for none
};

} // namespace kb
