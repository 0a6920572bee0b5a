#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include "PlatformKeys.h"

namespace kb {

// Fills the two key slots for an encryption type (and, for a few types, the
// sub-scheme `mode`) from the field's two modulus properties or the built-in
// moduli. A property is taken only when set (not null); a built-in modulus
// missing from the deployment leaves its slot absent.
class KeyChoice {
public:
    static KeyChoice forPassword(uint32_t type, int32_t mode, const QString& applicationModulus,
                                 const QString& encryptionModulus);
    static KeyChoice forPinBlock(uint32_t type, int32_t mode, const QString& applicationModulus,
                                 const QString& encryptionModulus);

    // Pointers into this object: valid while it lives.
    PlatformKeys keys() const;
    const std::optional<QByteArray>& application() const { return application_; }
    const std::optional<QByteArray>& encryption() const { return encryption_; }

    // Where a slot comes from: nothing, one of the two properties, or built-in
    // modulus `number`.
    struct Source {
        enum Kind { None, ApplicationProperty, EncryptionProperty, BuiltIn } kind = None;
        int number = 0;
    };
    struct Sources {
        Source application;
        Source encryption;
    };
    static Sources passwordSources(uint32_t type, int32_t mode);
    static Sources pinBlockSources(uint32_t type, int32_t mode);

private:
    static KeyChoice resolve(const Sources& sources, const QString& applicationModulus,
                             const QString& encryptionModulus);
    std::optional<QByteArray> application_;
    std::optional<QByteArray> encryption_;
};

} // namespace kb
