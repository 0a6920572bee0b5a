/*
 * Reads deployment keys from the strings table as Latin-1 bytes. Built-in moduli are looked up by
 * number, and the master key comes either from one entry or from three piece entries joined in the
 * order 1, 2, 3.
 */
#include "DeploymentKeys.h"
#include <openssl/crypto.h>
#include "Strings.h"

namespace kb {

namespace {
std::optional<QByteArray> tableEntry(const QString& key) {
    // Testing contains() first gives nullopt for an absent entry instead of whatever localized()
    // would return for an unknown key.
    if (!pf::Strings::contains(key)) return std::nullopt;
    return pf::Strings::localized(key).toLatin1();
}

bool appendSecret(SecureBuffer& buffer, const QString& key) {
    std::optional<QByteArray> value = tableEntry(key);
    if (!value) return false;
    const bool appended = buffer.append(value->constData(), size_t(value->size()));
    // The temporary copy is wiped whether or not the append succeeded.
    OPENSSL_cleanse(value->data(), size_t(value->size()));
    return appended;
}
}

std::optional<QByteArray> DeploymentKeys::builtInModulus(int number) {
    if (number < 1 || number > kBuiltInModulusCount) return std::nullopt;
    return tableEntry(QStringLiteral("KeyboardBuiltInModulus%1").arg(number));
}

SecureBuffer DeploymentKeys::masterKey(bool runTime) {
    SecureBuffer key(0);
    // For the fixed key, a missing entry or a failed append gives a null buffer rather than an
    // empty one.
    if (!runTime) return appendSecret(key, QStringLiteral("KeyboardMasterKey")) ? std::move(key) : SecureBuffer();
    // Pieces are appended in order; any missing piece discards the partly joined key.
    for (int piece = 1; piece <= 3; ++piece)
        if (!appendSecret(key, QStringLiteral("KeyboardMasterKeyPiece%1").arg(piece))) return {};
    return key;
}

} // namespace kb
