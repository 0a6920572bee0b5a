// Fuzzes the keyboard kit's encryption dispatchers, envelope, codings and
// password rules with arbitrary texts, types, keys and patterns.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <string>
#include <vector>
#include "CompiledPattern.h"
#include "Encoding.h"
#include "Envelope.h"
#include "PasswordEncryption.h"
#include "PasswordGrade.h"
#include "PasswordRules.h"
#include "RsaPublic.h"
#include "Strings.h"

namespace {
// A 1024-bit RSA modulus in hex, made once at start-up and shared by every run. keyFor's case 1,
// case 4 with flag bit 1, and the structured-type branch use it.
std::string modulus;

// A new key is generated at each start, so the modulus differs from run to run and only its shape
// stays fixed.
std::string makeModulus() {
    EVP_PKEY* key = EVP_RSA_gen(1024);
    BIGNUM* n = nullptr;
    EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &n);
    char* hex = BN_bn2hex(n);
    std::string text(hex);
    OPENSSL_free(hex);
    BN_free(n);
    EVP_PKEY_free(key);
    return text;
}

// The input after its header, cut at NUL bytes into C strings.
std::vector<std::string> fields(const uint8_t* data, size_t size) {
    // It starts with one empty field, so the bytes before the first NUL become field 0. For
    // example, "ab\0cd" gives {"ab", "cd", "", ""}; the padding below keeps f[0] to f[3] valid.
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) out.emplace_back();
        else out.back() += char(data[i]);
    }
    while (out.size() < 4) out.emplace_back();
    return out;
}

// The two low bits choose no key, the real modulus, the fuzzed text or the short "00". For
// example, flags 0x0A gives the fuzzed text here, and flags >> 3 = 1 gives the modulus for the
// second key.
const char* keyFor(uint8_t bits, const std::string& fuzzed) {
    switch (bits & 3) {
    case 0: return nullptr;
    case 1: return modulus.c_str();
    case 2: return fuzzed.c_str();
    default: return "00";
    }
}
}

// The three pieces joined together spell the full master key (12 + 12 + 8 = 32 hex digits).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    modulus = makeModulus();
    // Master keys for the key-chain scheme.
    pf::Strings::setOverride("KeyboardMasterKey", "0123456789ABCDEFFEDCBA9876543210");
    pf::Strings::setOverride("KeyboardMasterKeyPiece1", "0123456789AB");
    pf::Strings::setOverride("KeyboardMasterKeyPiece2", "CDEFFEDCBA98");
    pf::Strings::setOverride("KeyboardMasterKeyPiece3", "76543210");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    // The flag bits overlap: bits 0, 1, 3 and 4 also choose the keys, and bit 2 removes the
    // timestamp in every branch.
    const uint8_t operation = data[0], type = data[1], flags = data[2], extra = data[3];
    const std::vector<std::string> f = fields(data + 4, size - 4);
    const char* timestamp = (flags & 4) ? nullptr : f[1].c_str();
    const kb::PlatformKeys keys{keyFor(flags, f[3]), keyFor(uint8_t(flags >> 3), f[3])};
    kb::SecureBuffer out;
    switch (operation % 7) {
    case 0:
        kb::encryptPasswordByType(type, keys, (flags & 64) ? nullptr : &out, (flags & 128) ? nullptr : f[0].c_str(),
                                  timestamp);
        break;
    case 1: {
        // The two low bits map to 10, 21 or 50; otherwise the raw byte is used, so type 7 gives 7.
        const uint32_t pinType = (type & 3) == 0 ? 10 : (type & 3) == 1 ? 21 : (type & 3) == 2 ? 50 : type;
        kb::encryptPinBlockByType(pinType, keys, &out, f[0].c_str(), timestamp, (flags & 32) ? nullptr : f[2].c_str());
        break;
    }
    case 2: {
        kb::PasswordRules rules;
        kb::buildRules(&rules, extra & 15, (flags & 8) ? nullptr : f[1].c_str(), extra >> 4,
                       (flags & 16) ? nullptr : f[2].c_str());
        kb::checkPassword(type, f[0].c_str(), flags & 1, rules);
        kb::gradePassword(type, f[0].c_str());
        kb::freeRules(&rules);
        break;
    }
    case 3:
        kb::matchesWhole(f[1].c_str(), f[0].c_str());
        break;
    case 4:
        kb::hexDecode(f[0].c_str(), &out);
        kb::modulusByteLength(f[0].c_str());
        kb::rsaPublicHex((flags & 1) ? modulus.c_str() : f[0].c_str(), f[1].c_str());
        break;
    case 5:
        // The envelope length runs from 0 to 1020, in steps of 4.
        kb::sealEnvelope(size_t(extra) * 4, keyFor(flags, f[3]), f[0].c_str(), &out);
        break;
    default: {
        // The structured texts under working keys.
        static const uint32_t structured[] = {47, 48, 55, 59, 68, 38, 5, 19, 4, 22};
        const kb::PlatformKeys both{modulus.c_str(), modulus.c_str()};
        // type % 10 picks one of the ten fixed types, with both keys set to the real modulus.
        kb::encryptPasswordByType(structured[type % 10], both, &out, f[0].c_str(), timestamp);
        break;
    }
    }
    return 0;
}
