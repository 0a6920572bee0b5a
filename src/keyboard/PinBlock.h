#pragma once
#include "SecureArray.h"

namespace kb {

constexpr size_t kPinBlockLength = 8;

// ISO 9564-1 format 0 PIN block of a PIN of 4 to 12 decimal digits, XOR-ed with
// the card-number field when a card number is given. False (and a zero block)
// when the PIN does not fit or a given card number is empty or not all digits.
bool buildPinBlock(const char* pin, const char* cardNumber, SecureArray<kPinBlockLength>& block);

} // namespace kb
