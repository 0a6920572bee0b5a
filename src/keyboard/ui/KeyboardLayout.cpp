/*
 * Builds the fixed key geometry of the six keyboard types and holds the mutable character tables
 * that map keys to characters. The key lists are built once per geometry on first use. A key's
 * characterIndex points into its type's table, so shuffling a table changes what the keys show
 * without moving any rectangle. shuffle draws from the cryptographic source through rejection
 * sampling, and restore reloads the default strings.
 */
#include "KeyboardLayout.h"
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>
#include "RandomSource.h"

namespace kb {

namespace {
const QColor kWhite(255, 255, 255);
const QColor kGrey(190, 193, 198);
const QColor kGreen(0, 156, 132);

KeyRecord letterKey(double x, double y, double w, const QColor& normal, const QColor& highlighted, int index) {
    const QRectF r(x, y, w, 46);
    // Keys are 46 units tall, with the shadow as a 1-unit strip on their bottom row at y + 45.
    return {r, normal, true, QRectF(x, y + 45, w, 1), highlighted, index};
}

std::vector<KeyRecord> letterKeys() {
    std::vector<KeyRecord> keys;
    // Keys sit 32 units apart across and rows 53 apart down; the second row is indented 16 units.
    for (int k = 0; k <= 9; ++k) keys.push_back(letterKey(3 + 32 * k, 6, 26, kWhite, kWhite, k));
    for (int k = 10; k <= 18; ++k) keys.push_back(letterKey(19 + 32 * (k - 10), 59, 26, kWhite, kWhite, k));
    keys.push_back(letterKey(3, 112, 36, kGrey, kWhite, -1)); // shift
    // Slot 19 is shift, so the third row's keys 20–26 take table indices 19–25.
    for (int k = 20; k <= 26; ++k) keys.push_back(letterKey(51 + 32 * (k - 20), 112, 26, kWhite, kWhite, k - 1));
    keys.push_back(letterKey(281, 112, 36, kGrey, kWhite, -1));  // back
    keys.push_back(letterKey(3, 165, 74, kGrey, kWhite, -1));    // switch
    keys.push_back(letterKey(83, 165, 154, kWhite, kGrey, -1));  // space
    keys.push_back(letterKey(243, 165, 74, kGreen, kWhite, -1)); // OK
    return keys;
}

constexpr double kColumns[] = {9, 85, 161, 237};
constexpr double kRows[] = {61, 109, 157, 205};

KeyRecord padKey(int column, int row, const QColor& normal, const QColor& highlighted, int index,
                 double w = 73, double h = 44) {
    const double x = kColumns[column], y = kRows[row];
    return {QRectF(x, y, w, h), normal, true, QRectF(x, y + h, w, 1), highlighted, index};
}

std::vector<KeyRecord> padKeys(int type) {
    std::vector<KeyRecord> keys;
    // The tip bar is key 0 and has no shadow.
    keys.push_back({QRectF(9, 9, 302, 43), kWhite, false, QRectF(), kWhite, -1}); // tip bar
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            keys.push_back(padKey(column, row, kWhite, kGrey, 1 + 3 * row + column));
        keys.push_back(padKey(3, row, kGrey, kWhite, -1)); // back, clear; the third row's place is OK's
        // In rows 0 and 1 the last-column slot becomes back (key 4) and clear (key 8); in row 2
        // the OK key takes that column, so that slot is dropped.
        if (row == 2) keys.pop_back();
    }
    if (type == 4) {
        keys.push_back(padKey(0, 3, kWhite, kGrey, 0));
        keys.push_back(padKey(1, 3, kWhite, kGrey, 10)); // point
        keys.push_back(padKey(2, 3, kWhite, kGrey, -1)); // hide
    } else {
        // Without a point, zero spans two columns: 73 + 3 + 73 = 149 units.
        keys.push_back(padKey(0, 3, kWhite, kGrey, 0, 149));
        keys.push_back(padKey(2, 3, kWhite, kGrey, -1)); // hide
    }
    // OK spans rows 2 and 3: 157 + 92 = 249, which is the bottom of row 3.
    keys.push_back(padKey(3, 2, kGreen, kWhite, -1, 73, 92)); // OK
    return keys;
}

const QString kDefaults[] = {
    QStringLiteral("qwertyuiopasdfghjklzxcvbnm"),
    QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM"),
    QStringLiteral("1234567890`~!@#$%^&*()-_=+"),
    QStringLiteral("1234567890{}[]\\|:;'\",.<>/?"),
    QStringLiteral("0123456789."),
    QStringLiteral("0123456789"),
};

std::array<std::vector<QChar>, 6>& tables() {
    // One shared, mutable set of tables, filled from the defaults on the first call.
    static std::array<std::vector<QChar>, 6> t = [] {
        std::array<std::vector<QChar>, 6> made;
        for (int i = 0; i < 6; ++i) made[size_t(i)].assign(kDefaults[i].begin(), kDefaults[i].end());
        return made;
    }();
    return t;
}

// A uniform draw below `bound` from the cryptographic source (32-bit values
// above the largest multiple of the bound are drawn again); nothing when the
// source fails.
std::optional<uint32_t> uniformBelow(uint32_t bound) {
    // The largest multiple of the bound within 2^32: for bound 10, 2^32 mod 10 = 6, so the top 6
    // values are drawn again and every digit stays equally likely.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % bound);
    for (;;) {
        uint32_t r = 0;
        if (!randomBytes(reinterpret_cast<uint8_t*>(&r), sizeof(r))) return std::nullopt;
        if (r < limit) return r % bound;
    }
}

// Fisher-Yates over [first, last], both included.
void shuffleRange(std::vector<QChar>& table, int first, int last) {
    for (int i = last; i > first; --i) {
        const std::optional<uint32_t> j = uniformBelow(uint32_t(i - first + 1));
        // If the source fails, the swaps made so far are kept.
        if (!j) return;
        std::swap(table[size_t(i)], table[size_t(first) + *j]);
    }
}
}

double KeyboardLayout::height(int type, bool tipBar) {
    return isPad(type) ? (tipBar ? 255 : 200) : 215;
}

std::span<const KeyRecord> KeyboardLayout::keys(int type) {
    static const std::vector<KeyRecord> letters = letterKeys();
    static const std::vector<KeyRecord> pad4 = padKeys(4);
    static const std::vector<KeyRecord> pad5 = padKeys(5);
    if (type == 4) return pad4;
    if (type == 5) return pad5;
    // Types 0–3 share one geometry; an unknown type gets an empty list.
    return isKnownType(type) ? std::span<const KeyRecord>(letters) : std::span<const KeyRecord>();
}

std::span<QChar> KeyboardLayout::characters(int type) {
    if (!isKnownType(type)) return {};
    return tables()[size_t(type)];
}

QChar KeyboardLayout::character(int type, int key) {
    const std::span<const KeyRecord> k = keys(type);
    // Out-of-range keys and special keys give a null character.
    if (key < 0 || size_t(key) >= k.size() || k[size_t(key)].characterIndex < 0) return {};
    return characters(type)[size_t(k[size_t(key)].characterIndex)];
}

int KeyboardLayout::keyForCharacter(int type, QChar c) {
    const std::span<const KeyRecord> k = keys(type);
    for (size_t key = 0; key < k.size(); ++key)
        if (k[key].characterIndex >= 0 && characters(type)[size_t(k[key].characterIndex)] == c) return int(key);
    // Space has no table entry, so it is matched separately, for the letter and symbol types only.
    if (c == QLatin1Char(' ') && !isPad(type) && isKnownType(type)) return kSpaceKey;
    return -1;
}

void KeyboardLayout::shuffle() {
    // The three ranges are the rows of the letter and symbol keys, of 10, 9 and 7 characters.
    for (int type = 0; type < 4; ++type) {
        shuffleRange(tables()[size_t(type)], 0, 9);
        shuffleRange(tables()[size_t(type)], 10, 18);
        shuffleRange(tables()[size_t(type)], 19, 25);
    }
    // Only the ten digits of each pad are shuffled; the point at index 10 of type 4 keeps its key.
    shuffleRange(tables()[4], 0, 9);
    shuffleRange(tables()[5], 0, 9);
}

void KeyboardLayout::restore() {
    for (int i = 0; i < 6; ++i) tables()[size_t(i)].assign(kDefaults[i].begin(), kDefaults[i].end());
}

} // namespace kb
