#pragma once
#include <QChar>
#include <QColor>
#include <QRectF>
#include <span>

namespace kb {

// One key of a layout, in design units (a design space 320 units wide).
struct KeyRecord {
    QRectF rect;
    QColor normal;
    bool shadow = true;
    QRectF shadowRect;
    QColor highlighted;
    int characterIndex = -1; // into the type's character table; -1 for special keys
};

// The fixed key tables of the six keyboard types and the process-wide character
// tables every keyboard reads (a shuffle changes them in place for all):
//   0 lower-case letters, 1 upper-case letters, 2 and 3 symbols (31 keys),
//   4 number pad with point (16 keys), 5 number pad of digits (15 keys).
class KeyboardLayout {
public:
    static constexpr int kNoKey = 100;
    // Special keys of the letters and symbols.
    static constexpr int kShiftKey = 19, kBackKey = 27, kSwitchKey = 28, kSpaceKey = 29, kOKKey = 30;
    // Special keys of the number pads.
    static constexpr int kTipBarKey = 0, kPadBackKey = 4, kPadClearKey = 8;

    static bool isKnownType(int type) { return type >= 0 && type <= 5; }
    static bool isPad(int type) { return type == 4 || type == 5; }
    // The view's height in units.
    static double height(int type, bool tipBar);

    static std::span<const KeyRecord> keys(int type);
    // The character table of the type; empty for an unknown type.
    static std::span<QChar> characters(int type);
    static QChar character(int type, int key);

    // The pad keys that hide the keyboard and confirm; -1 when the type has none.
    static int padHideKey(int type) { return type == 4 ? 14 : type == 5 ? 13 : -1; }
    static int padOKKey(int type) { return type == 4 ? 15 : type == 5 ? 14 : -1; }
    // The key that shows the character now; -1 when the type has none.
    static int keyForCharacter(int type, QChar c);

    // Shuffles each row of the letter and symbol tables and the digits of the
    // pads (the point stays), uniformly from the cryptographic source.
    static void shuffle();
    // Puts every table back in its default order.
    static void restore();
};

} // namespace kb
