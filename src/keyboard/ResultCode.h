#pragma once

namespace kb {

// Result of the encryption routines; 0 is success. The values travel to the
// wallet screens as texts (errorMessage) and must not be renumbered.
enum ResultCode : unsigned {
    kNoError = 0,
    kApplicationModulusMissing = 1,
    kEncryptionModulusMissing = 2,
    kBothModuliMissing = 3,
    kTimestampMissing = 4,
    kTextMissing = 5,
    kCipheredTextMissing = 6,
    kEncryptionFailed = 7,
    kUnknownEncryptionType = 8,
    kRandomFailed = 9,
    kPinBlockFailed = 10,
    kAllocationFailed = 11,
    kPkcs1PaddingFailed = 12,
    kLenpadPaddingFailed = 13,
    kBase64EncodingFailed = 14,
    kBase64DecodingFailed = 15,
    kHexDecodingFailed = 16,
    kHexEncodingFailed = 17,
    kTextFormatWrong = 18,
    kSdhsPaddingFailed = 19,
    kDecryptionFailed = 20,
    kParametersInvalid = 21,
    kContextInvalid = 22,
    kSm2PublicKeyInvalid = 23,
    kSm2PrivateKeyInvalid = 24,
    kSignatureVerificationFailed = 25,
    kNotImplemented = 27,
};

// The fixed message of a result code.
const char* errorMessage(unsigned code);

} // namespace kb
