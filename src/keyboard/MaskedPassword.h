#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include "SecureBuffer.h"

namespace kb {

// The store of a typed password: masked UTF-16 units (plain unit XOR the mask
// word of its position) in one fixed block that never moves, so no stale copy
// is left behind by a reallocation. Every unit removed is wiped at once, and the
// whole block on destruction.
class MaskedPassword {
public:
    // Units the store holds at most, whatever the length limit of the field.
    static constexpr size_t kCapacity = 128;

    MaskedPassword() = default;
    MaskedPassword(const MaskedPassword&) = delete;
    MaskedPassword& operator=(const MaskedPassword&) = delete;
    ~MaskedPassword();

    size_t length() const { return length_; }
    bool isEmpty() const { return length_ == 0; }
    uint16_t maskedUnit(size_t i) const { return units_[i]; }

    // Appends an already masked unit; false when the store is full.
    bool append(uint16_t masked);
    // Removes and wipes the last unit; nothing when empty.
    void removeLast();
    // Wipes every unit.
    void clear();

    // The plain password as ISO 8859-1 bytes in a wiping buffer. Null when a
    // character lies outside ISO 8859-1 or the allocation fails.
    SecureBuffer plainLatin1() const;

    // The whole block, for checks that removed units are really wiped.
    std::span<const uint16_t> storage() const { return units_; }

private:
    std::array<uint16_t, kCapacity> units_{};
    size_t length_ = 0;
};

} // namespace kb
