#pragma once
#include <cstddef>
#include <cstdint>

namespace kb {

// The four process-wide mask words. Every character the keyboard hands over and
// the model stores is the plain UTF-16 unit XOR-ed with the word of its position
// in the password (position modulo 4). The words are drawn once, at first use,
// from the cryptographic source and never change while the process runs.
class MaskWords {
public:
    static uint16_t forPosition(size_t position);
};

inline uint16_t maskForPosition(size_t position) { return MaskWords::forPosition(position); }

} // namespace kb
