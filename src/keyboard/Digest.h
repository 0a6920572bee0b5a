#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include "SecureArray.h"

struct evp_md_ctx_st;

namespace kb {

// A running MD5 or SHA-1 computation. The context owns its OpenSSL state and
// releases it wiped; it is moved, never copied.
class DigestContext {
public:
    DigestContext() = default;
    DigestContext(DigestContext&& other) noexcept;
    DigestContext& operator=(DigestContext&& other) noexcept;
    DigestContext(const DigestContext&) = delete;
    DigestContext& operator=(const DigestContext&) = delete;
    ~DigestContext();

    bool isValid() const { return context_ != nullptr; }

private:
    friend void md5Init(DigestContext&);
    friend void sha1Init(DigestContext&);
    friend bool digestUpdate(DigestContext&, const uint8_t*, size_t);
    friend bool digestFinal(DigestContext&, uint8_t*, size_t);
    evp_md_ctx_st* context_ = nullptr;
};

constexpr size_t kMd5Length = 16;
constexpr size_t kSha1Length = 20;

void md5Init(DigestContext& context);
// A length of zero or less adds nothing.
void md5Update(DigestContext& context, const uint8_t* bytes, int32_t length);
// Writes the 16-byte digest; false (and a zero digest) when the computation failed.
bool md5Final(DigestContext& context, uint8_t digest[kMd5Length]);

void sha1Init(DigestContext& context);
void sha1Update(DigestContext& context, const uint8_t* bytes, size_t length);
bool sha1Final(DigestContext& context, uint8_t digest[kSha1Length]);

// One-call forms.
bool md5(std::span<const uint8_t> bytes, SecureArray<kMd5Length>& digest);
bool sha1(std::span<const uint8_t> bytes, SecureArray<kSha1Length>& digest);

} // namespace kb
