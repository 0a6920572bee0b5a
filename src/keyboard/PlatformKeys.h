#pragma once

namespace kb {

// The two RSA public moduli (hexadecimal texts) handed to the encryption
// dispatchers; an absent slot is null. Not owned.
struct PlatformKeys {
    const char* application = nullptr;
    const char* encryption = nullptr;
};

} // namespace kb
