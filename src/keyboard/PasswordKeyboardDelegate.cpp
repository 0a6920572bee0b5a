/*
 * Keeps a typed password masked and, on request, turns it into the forms a server checks. Keys
 * from the drawn keyboard arrive already masked through appendCharacter, backspace and clear, and
 * are kept in a MaskedPassword. Each getter unmasks into a wiping Latin-1 buffer and runs a
 * scheme; when a scheme fails, it stores a message in lastError_. The keyboard is made by
 * makeKeyboard when the password keyboard is switched on, using the random and type settings
 * stored before that.
 */
#include "PasswordKeyboardDelegate.h"
#include <QMetaObject>
#include <QVariant>
#include <QWidget>
#include "Digest.h"
#include "Encoding.h"
#include "KeyChoice.h"
#include "KeyboardNotifications.h"
#include "MaskWords.h"
#include "NotificationCenter.h"
#include "PasswordEncryption.h"
#include "PasswordGrade.h"
#include "CompiledPattern.h"
#include "PasswordRules.h"
#include "Rc4.h"
#include "SeededDes.h"

namespace kb {

namespace {
// getEncryptedPinCode enciphers this many bytes of throwaway data first, so the first 1024
// keystream bytes never touch the password.
constexpr size_t kRc4Drop = 1024;

// A text property as ISO 8859-1 bytes; nothing when it is not set.
std::optional<QByteArray> latin1(const QString& text) {
    // A null QString is an unset property, while an empty one still yields empty bytes. toLatin1
    // does not keep characters above 0xFF, so callers that must refuse them test isLatin1 first.
    if (text.isNull()) return std::nullopt;
    return text.toLatin1();
}
const char* orNull(const std::optional<QByteArray>& bytes) { return bytes ? bytes->constData() : nullptr; }

bool isLatin1(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF) return false;
    return true;
}

QString fromBuffer(const SecureBuffer& text) {
    return text.isNull() ? QString() : QString::fromLatin1(text.c_str(), qsizetype(text.size()));
}

// Base64 of the bytes enciphered under the DES key woven from `keyText` and `seed`;
// null when either is missing or no key comes out.
QString seededEncrypt(const QString& keyText, const QString& seed, std::span<const uint8_t> bytes) {
    SecureArray<8> key;
    if (keyText.isNull() || seed.isNull() || !SeededDes::deriveKey(keyText, seed, key)) return {};
    return fromBuffer(SeededDes::encrypt(key, bytes));
}

// MD5 of the bytes as hexadecimal text in a wiping buffer.
SecureBuffer md5Hex(std::span<const uint8_t> bytes, HexCase letters) {
    SecureArray<kMd5Length> digest;
    if (!md5(bytes, digest)) return {};
    return hexEncode(digest.bytes(), letters);
}
}

PasswordKeyboardDelegate::PasswordKeyboardDelegate(QObject* parent) : QObject(parent) {}

PasswordKeyboardDelegate::~PasswordKeyboardDelegate() {
    // Tears the keyboard down through the same path as switching it off.
    PasswordKeyboardDelegate::setUsePasswordKeyboard(false);
}

void PasswordKeyboardDelegate::setUsePasswordKeyboard(bool use) {
    // Repeating the current value does nothing, so a second true never makes a second keyboard.
    if (use == usePasswordKeyboard_) return;
    usePasswordKeyboard_ = use;
    if (use) {
        keyboard_ = makeKeyboard(randomKeyboard_, keyboardType_);
        keyboardView_ = keyboard_ ? keyboard_->view() : nullptr;
        return;
    }
    if (!keyboardView_) (void)keyboard_.release(); // already taken down with its window
    keyboard_.reset();
}

KeyboardControl* PasswordKeyboardDelegate::keyboard() const {
    return keyboardView_ ? keyboard_.get() : nullptr;
}

// Gives no keyboard, so keyboard() stays null and the setters only store their values.
std::unique_ptr<KeyboardControl> PasswordKeyboardDelegate::makeKeyboard(bool, int) { return nullptr; }

void PasswordKeyboardDelegate::setKeyboardType(int32_t type) {
    // Stored first, so a keyboard made later by makeKeyboard starts with this type.
    keyboardType_ = type;
    if (usePasswordKeyboard_ && keyboard()) keyboard()->setKeyboardType(type);
}

void PasswordKeyboardDelegate::setRandomKeyboard(bool random) {
    randomKeyboard_ = random;
    if (usePasswordKeyboard_ && keyboard()) keyboard()->setRandomKeyboard(random);
}

void PasswordKeyboardDelegate::appendCharacter(uint16_t masked) {
    const size_t n = password_.length();
    // Keys beyond the field's limit or the store's 128 units are dropped without notice.
    if (n >= maxLength_ || n >= MaskedPassword::kCapacity) return;
    // The pattern sees the password as it will be; a character outside ISO
    // 8859-1 can never match, so it counts as a violation.
    const uint16_t plainUnit = uint16_t(masked ^ maskForPosition(n));
    SecureBuffer plain = password_.plainLatin1();
    // The check uses the stored characters plus the new one. An unset accepts_ leaves matches
    // false, so the notification is posted in that case too.
    bool matches = !plain.isNull() && plainUnit <= 0xFF && plain.append(char(plainUnit));
    const std::optional<QByteArray> pattern = latin1(accepts_);
    matches = matches && pattern && matchesWhole(pattern->constData(), plain.c_str());
    plain.release();
    // A rejected character is still stored. The notification is queued, so it is posted from the
    // event loop after this call returns.
    if (!matches)
        QMetaObject::invokeMethod(this, &PasswordKeyboardDelegate::postInvalidPasswordNotification,
                                  Qt::QueuedConnection);
    password_.append(masked);
}

void PasswordKeyboardDelegate::backspace() { password_.removeLast(); }

void PasswordKeyboardDelegate::clear() { password_.clear(); }

void PasswordKeyboardDelegate::reloadKeyboard() {
    KeyboardControl* view = usePasswordKeyboard_ ? keyboard() : nullptr;
    if (!view || !view->randomKeyboard()) return;
    // Turning random off and on again makes the view shuffle a new layout. Nothing happens when
    // the keyboard is off or not random.
    view->setRandomKeyboard(false);
    view->setRandomKeyboard(true);
    view->redraw();
}

void PasswordKeyboardDelegate::postInvalidPasswordNotification() {
    pf::NotificationCenter::defaultCenter().post(
        notification::kInvalidPassword,
        {{notification::kKeyboardDelegateKey, QVariant::fromValue(static_cast<QObject*>(this))}});
}

void PasswordKeyboardDelegate::storePlain(const QString& plain) {
    // Masks each unit with the word of its position. Characters beyond the store's capacity are
    // cut off, and maxLength_ is not consulted.
    password_.clear();
    for (qsizetype i = 0; i < plain.size(); ++i)
        if (!password_.append(uint16_t(plain.at(i).unicode() ^ maskForPosition(size_t(i))))) break;
}

QString PasswordKeyboardDelegate::getValue() {
    // A password that has no ISO 8859-1 form fails before the gate, leaving
    // lastError alone.
    SecureBuffer plain = password_.plainLatin1();
    if (plain.isNull()) return {};
    // Type 36 skips the rule gate. Other types fail when verify() gives -3, -2 or -1, whose uint16
    // forms are 0xFFFD to 0xFFFF; -4 (0xFFFC) passes.
    if (encryptType_ != 36 && uint16_t(verify()) >= 0xFFFD) {
        lastError_ = QStringLiteral("Content Checking Failed!");
        return {};
    }
    const std::optional<QByteArray> time = latin1(timestamp_);
    const KeyChoice choice =
        KeyChoice::forPassword(encryptType_, mode_, applicationModulus_, encryptionModulus_);
    SecureBuffer out;
    const ResultCode code = encryptPasswordByType(encryptType_, choice.keys(), &out, plain.c_str(), orNull(time));
    plain.release();
    if (code != kNoError) {
        lastError_ = QString::asprintf("%s", errorMessage(code));
        return {};
    }
    return fromBuffer(out);
}

QString PasswordKeyboardDelegate::getMeasureValue() const {
    const SecureBuffer plain = password_.plainLatin1();
    if (plain.isNull()) return {};
    return fromBuffer(md5Hex(plain.bytes(), HexCase::Upper));
}

char PasswordKeyboardDelegate::getComplexDegree() const {
    // An empty or non-Latin-1 password reads as weak here, never as 'E'.
    if (password_.isEmpty()) return 'W';
    const SecureBuffer plain = password_.plainLatin1();
    if (plain.isNull()) return 'W';
    return gradePassword(encryptType_, plain.c_str());
}

int16_t PasswordKeyboardDelegate::verify() const {
    const std::optional<QByteArray> pattern = latin1(accepts_);
    const std::optional<QByteArray> words = latin1(dictionaryWords_);
    PasswordRules rules;
    // When no rule set can be built, the check reports kPasswordRulesUnavailable without looking
    // at the password.
    if (!buildRules(&rules, minLength_, orNull(pattern), contentType_, orNull(words)))
        return kPasswordRulesUnavailable;
    const SecureBuffer plain = password_.plainLatin1();
    // A password without an ISO 8859-1 form cannot match any accepted pattern.
    const int16_t result = plain.isNull() ? int16_t(kPasswordPatternMismatch)
                                          : checkPassword(encryptType_, plain.c_str(), passwordMode_, rules);
    freeRules(&rules);
    return result;
}

QString PasswordKeyboardDelegate::getPasswordWithPan(const QString& accountNumber) {
    SecureBuffer plain = password_.plainLatin1();
    if (plain.isNull()) return {};
    const std::optional<QByteArray> time = latin1(timestamp_);
    // A null account number is allowed and passes no card number. A non-Latin-1 account number
    // makes the call fail instead of being converted.
    if (!accountNumber.isNull() && !isLatin1(accountNumber)) return {};
    const std::optional<QByteArray> pan = latin1(accountNumber);
    const KeyChoice choice =
        KeyChoice::forPinBlock(encryptType_, mode_, applicationModulus_, encryptionModulus_);
    SecureBuffer out;
    const ResultCode code =
        encryptPinBlockByType(encryptType_, choice.keys(), &out, plain.c_str(), orNull(time), orNull(pan));
    plain.release();
    if (code != kNoError) {
        lastError_ = QString::asprintf("%s", errorMessage(code));
        return {};
    }
    // The Base64 result of type 21 is enciphered once more with the OLP key.
    return encryptType_ == 21 ? olpEncrypt(out.bytes()) : fromBuffer(out);
}

QString PasswordKeyboardDelegate::getPasswordWithUserName(const QString& userName) const {
    if (password_.isEmpty() || !isLatin1(userName)) return {};
    // Takes the lower-case hex MD5 of the password, appends the user name and takes the MD5 of
    // that text again, then enciphers the result with the OLP key. The plain copy lives only
    // inside the inner block.
    SecureBuffer inner;
    {
        const SecureBuffer plain = password_.plainLatin1();
        if (plain.isNull()) return {};
        inner = md5Hex(plain.bytes(), HexCase::Lower);
    }
    if (inner.isNull() || !inner.append(userName.toLatin1().toStdString())) return {};
    const SecureBuffer outer = md5Hex(inner.bytes(), HexCase::Lower);
    if (outer.isNull()) return {};
    return olpEncrypt(outer.bytes());
}

QString PasswordKeyboardDelegate::getPasswordType2() const {
    const SecureBuffer plain = password_.plainLatin1();
    if (plain.isNull()) return {};
    // Uses the whole secureKey_, while olpEncrypt uses only its first 8 characters.
    return seededEncrypt(secureKey_, seed_, plain.bytes());
}

QString PasswordKeyboardDelegate::OLPEncryption(const QString& text) const {
    if (text.isNull() || !isLatin1(text)) return {};
    const QByteArray bytes = text.toLatin1();
    return olpEncrypt({reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())});
}

QString PasswordKeyboardDelegate::olpEncrypt(std::span<const uint8_t> text) const {
    if (secureKey_.isNull()) return {};
    return seededEncrypt(secureKey_.left(8), seed_, text);
}

QString PasswordKeyboardDelegate::getEncryptedPinCode() const {
    // SHA-1 of the challenge gives 20 bytes, and the first 16 of them form the RC4 key. The
    // password is enciphered in place after the drop block and then Base64-encoded.
    if (challengeCode_.isEmpty()) return {};
    SecureArray<kSha1Length> digest;
    const auto* challenge = reinterpret_cast<const uint8_t*>(challengeCode_.constData());
    if (!sha1({challenge, size_t(challengeCode_.size())}, digest)) return {};
    Rc4State rc4 = rc4Setup(digest.data(), 16);
    SecureBuffer plain = password_.plainLatin1();
    SecureBuffer drop(kRc4Drop);
    if (!rc4.isValid() || plain.isNull() || drop.isNull() || !rc4Crypt(drop.data(), drop.size(), rc4) ||
        !rc4Crypt(plain.data(), plain.size(), rc4))
        return {};
    return fromBuffer(base64Encode(plain.bytes()));
}

} // namespace kb
