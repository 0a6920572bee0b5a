#pragma once
#include <QByteArray>
#include <optional>
#include "SecureBuffer.h"

namespace kb {

// Keys that belong to the operators of the receiving services and are set per
// deployment in the strings table:
//   "KeyboardBuiltInModulus1" … "KeyboardBuiltInModulus30"  RSA moduli (hex)
//   "KeyboardMasterKey"                                      fixed triple-DES master key (32 hex)
//   "KeyboardMasterKeyPiece1" … "KeyboardMasterKeyPiece3"    pieces of the run-time master key
// A key missing from the table is absent, never its own name.
class DeploymentKeys {
public:
    static constexpr int kBuiltInModulusCount = 30;

    // Built-in modulus number 1 to 30, as Latin-1 hexadecimal text.
    static std::optional<QByteArray> builtInModulus(int number);
    // The master key of the key-chain scheme: the fixed one, or the one joined
    // from its three pieces at run time. Null when missing.
    static SecureBuffer masterKey(bool runTime);
};

} // namespace kb
