/*
 * Keeps the masked password in a fixed array and unmasks it on demand into a wiping buffer; each
 * removal, a clear and the destructor wipe with OPENSSL_cleanse.
 */
#include "MaskedPassword.h"
#include <openssl/crypto.h>
#include "MaskWords.h"

namespace kb {

MaskedPassword::~MaskedPassword() { OPENSSL_cleanse(units_.data(), sizeof(units_)); }

bool MaskedPassword::append(uint16_t masked) {
    if (length_ >= kCapacity) return false;
    units_[length_++] = masked;
    return true;
}

void MaskedPassword::removeLast() {
    if (length_ == 0) return;
    OPENSSL_cleanse(&units_[--length_], sizeof(uint16_t));
}

void MaskedPassword::clear() {
    OPENSSL_cleanse(units_.data(), sizeof(units_));
    length_ = 0;
}

SecureBuffer MaskedPassword::plainLatin1() const {
    SecureBuffer plain(length_);
    if (plain.isNull()) return plain;
    for (size_t i = 0; i < length_; ++i) {
        uint16_t unit = uint16_t(units_[i] ^ maskForPosition(i));
        // Tested before truncation: an unmasked unit of 0x0141 would otherwise become 0x41 and
        // pass, so the whole result is dropped instead.
        const bool latin1 = unit <= 0xFF;
        plain[i] = uint8_t(unit);
        unit = 0;
        if (!latin1) return SecureBuffer(); // the partial copy is wiped as it goes
    }
    return plain;
}

} // namespace kb
