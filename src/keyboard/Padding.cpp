/*
 * Builds fixed-size blocks for RSA input, each carrying filler of non-zero bytes from the random
 * source.
 */
#include "Padding.h"
#include <cstring>
#include "RandomSource.h"

namespace kb {

SecureBuffer padPkcs1Type2(size_t k, const uint8_t* data, size_t length) {
    // k < 11 is tested before k - 11 so the subtraction cannot wrap. Example: k = 128 and length 6
    // give 119 filler bytes, the 00 separator at 121 and the data at 122 to 127.
    if (!data || length == 0 || k < 11 || length > k - 11) return {};
    SecureBuffer block(k);
    if (block.isNull()) return block;
    const size_t filler = k - length - 3;
    block[0] = 0x00;
    block[1] = 0x02;
    if (!randomNonZeroBytes(block.data() + 2, filler)) return {};
    block[2 + filler] = 0x00;
    std::memcpy(block.data() + 3 + filler, data, length);
    return block;
}

SecureBuffer padLenpad(size_t k, const uint8_t* data, size_t length) {
    if (!data || length == 0 || length > 99 || k < 2 || length > k - 2) return {};
    SecureBuffer block(k);
    if (block.isNull()) return block;
    // Example: length 7 gives the digits '0' and '7'.
    block[0] = uint8_t('0' + length / 10);
    block[1] = uint8_t('0' + length % 10);
    std::memcpy(block.data() + 2, data, length);
    if (!randomNonZeroBytes(block.data() + 2 + length, k - 2 - length)) return {};
    return block;
}

} // namespace kb
