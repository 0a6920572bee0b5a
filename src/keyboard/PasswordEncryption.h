#pragma once
#include <cstdint>
#include "PlatformKeys.h"
#include "ResultCode.h"
#include "SecureBuffer.h"

namespace kb {

// Turns a Latin-1 password into the text the server of an encryption type
// (0 to 93) expects. Checks, in order: timestamp (4), text (5), place for the
// result (6), type above 93 (8), the keys the type needs (1, 2, 3), then the
// type's own steps. On kNoError `out` holds the new Base64 or hex text; on any
// other code it is left untouched.
ResultCode encryptPasswordByType(uint32_t type, const PlatformKeys& keys, SecureBuffer* out, const char* text,
                                 const char* timestamp);

// The PIN-block schemes: types 10 and 50 seal the RSA-encrypted PIN block (with
// the card number when given) in the envelope; type 21 returns it as Base64.
ResultCode encryptPinBlockByType(uint32_t type, const PlatformKeys& keys, SecureBuffer* out, const char* pin,
                                 const char* timestamp, const char* pan);

} // namespace kb
