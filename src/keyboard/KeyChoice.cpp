/*
 * Decides where the application and encryption moduli for a type and mode come from, then fetches
 * them. passwordSources and pinBlockSources map a type, and for a few types a mode, to a pair of
 * Sources. Each Source names the application property, the encryption property, a numbered
 * built-in modulus or nothing. resolve turns each Source into Latin-1 bytes, and keys() exposes
 * those bytes as C strings that point into this KeyChoice. Those strings are usable only while the
 * object lives unchanged.
 */
#include "KeyChoice.h"
#include "DeploymentKeys.h"

namespace kb {

namespace {
using Source = KeyChoice::Source;
using Sources = KeyChoice::Sources;

// The empty Source has kind None, which resolve turns into an absent key.
constexpr Source none() { return {}; }
constexpr Source app() { return {Source::ApplicationProperty, 0}; }
constexpr Source enc() { return {Source::EncryptionProperty, 0}; }
constexpr Source builtIn(int number) { return {Source::BuiltIn, number}; }

// Types whose application key is one fixed built-in modulus and that take no
// encryption key.
Source fixedApplicationModulus(uint32_t type) {
    // One modulus can serve several types: 48 here and 47 in the next table both use built-in 27.
    switch (type) {
    case 0: return builtIn(1);
    case 13: return builtIn(7);
    case 14: return builtIn(8);
    case 15: return builtIn(9);
    case 16: return builtIn(10);
    case 18: return builtIn(11);
    case 23: return builtIn(3);
    case 25: return builtIn(18);
    case 31: return builtIn(19);
    case 32: return builtIn(20);
    case 37: return builtIn(22);
    case 39: return builtIn(23);
    case 43: return builtIn(24);
    case 44: return builtIn(25);
    case 45: return builtIn(26);
    case 48: return builtIn(27);
    case 59: return builtIn(28);
    case 56: return builtIn(29);
    case 60: return builtIn(30);
    default: return none();
    }
}

// Types whose application key is a built-in modulus and whose encryption key is
// the encryption property.
Source builtInWithEncryptionProperty(uint32_t type) {
    switch (type) {
    case 2: return builtIn(2);
    case 10: return builtIn(1);
    case 19: case 20: return builtIn(12);
    case 36: case 38: return builtIn(21);
    case 40: return builtIn(23);
    case 42: return builtIn(24);
    case 47: return builtIn(27);
    case 55: return builtIn(28);
    default: return none();
    }
}

Sources modeDependent(uint32_t type, int32_t mode) {
    switch (type) {
    case 12:
        // Type 12 takes built-ins 4 and 5 in mode 0 and built-ins 4 and 6 in mode 2. Any other
        // mode gets empty sources, so both keys are absent.
        if (mode == 0) return {builtIn(4), builtIn(5)};
        if (mode == 2) return {builtIn(4), builtIn(6)};
        return {};
    case 24:
        if (mode == 0) return {builtIn(17), none()};
        if (mode == 1 || mode == 2) return {builtIn(1), none()};
        return {};
    case 87:
        // Type 87 uses built-in 4 only in modes 20 and 21, and the application property otherwise.
        return {mode == 20 || mode == 21 ? builtIn(4) : app(), none()};
    default:
        return {};
    }
}
}

Sources KeyChoice::passwordSources(uint32_t type, int32_t mode) {
    switch (type) {
    // The explicit cases are checked first, so these types never reach the built-in tables below.
    case 1: case 26: case 49: case 58: case 92: return {app(), none()};
    case 3: case 22: case 29: case 30: return {none(), enc()};
    case 27: case 28: case 33: case 50: return {app(), enc()};
    case 12: case 24: case 87: return modeDependent(type, mode);
    default: break;
    }
    if (Source fixed = fixedApplicationModulus(type); fixed.kind != Source::None) return {fixed, none()};
    if (Source paired = builtInWithEncryptionProperty(type); paired.kind != Source::None) return {paired, enc()};
    // A type matched by neither the switch nor the tables gets empty sources.
    return {};
}

Sources KeyChoice::pinBlockSources(uint32_t type, int32_t mode) {
    if (type == 10) return {builtIn(1), enc()};
    // Type 21 in modes 10 to 13 takes built-ins 13 to 16 as its encryption key; mode 12, for
    // example, gives built-in 15.
    if (type == 21 && mode >= 10 && mode <= 13) return {none(), builtIn(13 + (mode - 10))};
    return {};
}

KeyChoice KeyChoice::resolve(const Sources& sources, const QString& applicationModulus,
                             const QString& encryptionModulus) {
    auto pick = [&](const Source& source) -> std::optional<QByteArray> {
        switch (source.kind) {
        case Source::ApplicationProperty:
            // A null property string means no key, while an empty but non-null string is passed on
            // as empty bytes.
            if (applicationModulus.isNull()) return std::nullopt;
            return applicationModulus.toLatin1();
        case Source::EncryptionProperty:
            if (encryptionModulus.isNull()) return std::nullopt;
            return encryptionModulus.toLatin1();
        // builtInModulus returns absent for numbers outside 1 to 30 and for entries missing from
        // the table.
        case Source::BuiltIn: return DeploymentKeys::builtInModulus(source.number);
        case Source::None: break;
        }
        return std::nullopt;
    };
    KeyChoice choice;
    choice.application_ = pick(sources.application);
    choice.encryption_ = pick(sources.encryption);
    return choice;
}

KeyChoice KeyChoice::forPassword(uint32_t type, int32_t mode, const QString& applicationModulus,
                                 const QString& encryptionModulus) {
    return resolve(passwordSources(type, mode), applicationModulus, encryptionModulus);
}

KeyChoice KeyChoice::forPinBlock(uint32_t type, int32_t mode, const QString& applicationModulus,
                                 const QString& encryptionModulus) {
    return resolve(pinBlockSources(type, mode), applicationModulus, encryptionModulus);
}

PlatformKeys KeyChoice::keys() const {
    PlatformKeys keys;
    // An absent key leaves its PlatformKeys field untouched.
    if (application_) keys.application = application_->constData();
    if (encryption_) keys.encryption = encryption_->constData();
    return keys;
}

} // namespace kb
