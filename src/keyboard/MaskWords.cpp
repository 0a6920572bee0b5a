#include "MaskWords.h"
#include <array>
#include "RandomSource.h"

namespace kb {

namespace {
// Both bytes of a word stay non-zero, so no stored unit ever carries a plain
// byte of its character.
uint16_t usable(uint16_t word, uint16_t fallback) {
    return (word & 0x00FF) && (word & 0xFF00) ? word : fallback;
}

std::array<uint16_t, 4> drawWords() {
    static constexpr std::array<uint16_t, 4> fallback{0x5A3C, 0xC3A5, 0x96E1, 0x2B7D};
    std::array<uint16_t, 4> words{};
    if (!randomBytes(reinterpret_cast<uint8_t*>(words.data()), sizeof(words))) return fallback;
    for (size_t i = 0; i < words.size(); ++i) words[i] = usable(words[i], fallback[i]);
    return words;
}
}

uint16_t MaskWords::forPosition(size_t position) {
    static const std::array<uint16_t, 4> words = drawWords();
    return words[position & 3];
}

} // namespace kb
