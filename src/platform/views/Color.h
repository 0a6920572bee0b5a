#pragma once
#include <QColor>
#include <QString>

namespace pf {

// Colours from hexadecimal text such as "#4b9877". "No colour" is an invalid QColor,
// which every view setter treats as clear.
class Color {
public:
    // Every '#' is dropped (wherever it stands); 3 (RGB), 4 (ARGB), 6 (RRGGBB) or
    // 8 (AARRGGBB) digits remain, any other length gives no colour.
    static QColor colorWithHexString(const QString& text);
    // One component in 0..1: `length` characters at `start` (one character is doubled),
    // read as hexadecimal as far as hex digits go, divided by 255.
    static double colorComponentFrom(const QString& text, unsigned start, unsigned length);
};

} // namespace pf
