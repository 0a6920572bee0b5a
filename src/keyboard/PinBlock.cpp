/*
 * Assembles the PIN block in a caller-supplied array. The PIN field is written first, and the card
 * field, when a card number is given, is XOR-ed over it. Nibbles are placed by position, an even
 * index being the high half of its byte.
 */
#include "PinBlock.h"
#include <cstring>

namespace kb {

namespace {
bool allDigits(const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

void setNibble(SecureArray<kPinBlockLength>& block, size_t index, uint8_t value) {
    uint8_t& byte = block[index / 2];
    // For example nibble index 3 is the low half of byte 1.
    byte = index % 2 == 0 ? uint8_t((byte & 0x0F) | value << 4) : uint8_t((byte & 0xF0) | value);
}

void pinField(const char* pin, size_t length, SecureArray<kPinBlockLength>& block) {
    // PIN "1234" gives 04 12 34 FF FF FF FF FF: control nibble 0, length 4, the digits, then F
    // padding.
    std::memset(block.data(), 0xFF, kPinBlockLength);
    setNibble(block, 0, 0);
    setNibble(block, 1, uint8_t(length));
    for (size_t i = 0; i < length; ++i) setNibble(block, 2 + i, uint8_t(pin[i] - '0'));
}

// The twelve digits before the check digit, right-aligned in 16 nibbles.
void xorCardField(const char* card, size_t length, SecureArray<kPinBlockLength>& block) {
    // Card "4000001234562" drops its check digit and contributes 00 00 40 00 00 12 34 56. With the
    // PIN above, the result is 04 12 74 FF FF ED CB A9.
    const size_t usable = length - 1;
    const size_t taken = usable < 12 ? usable : 12;
    const char* digits = card + usable - taken;
    for (size_t i = 0; i < taken; ++i) {
        const size_t nibble = 16 - taken + i;
        const uint8_t value = uint8_t(digits[i] - '0');
        block[nibble / 2] ^= nibble % 2 == 0 ? uint8_t(value << 4) : value;
    }
}
}

bool buildPinBlock(const char* pin, const char* cardNumber, SecureArray<kPinBlockLength>& block) {
    // The block is cleared first so every false return leaves a zero block, and both inputs are
    // checked before anything is written.
    std::memset(block.data(), 0, kPinBlockLength);
    if (!pin) return false;
    const size_t pinLength = std::strlen(pin);
    if (pinLength < 4 || pinLength > 12 || !allDigits(pin, pinLength)) return false;
    size_t cardLength = 0;
    if (cardNumber) {
        cardLength = std::strlen(cardNumber);
        if (cardLength == 0 || !allDigits(cardNumber, cardLength)) return false;
    }
    pinField(pin, pinLength, block);
    if (cardNumber) xorCardField(cardNumber, cardLength, block);
    return true;
}

} // namespace kb
