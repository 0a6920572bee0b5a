#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include "KeyboardControl.h"
#include "KeyboardDelegate.h"
#include "MaskedPassword.h"

namespace kb {

// The model behind a secure password field. It receives the drawn keyboard's
// masked keys, keeps the password only masked (MaskedPassword), enforces the
// length limit, reports pattern violations, and hands the password out only in
// derived forms:
//   getValue             enciphered for encryptType (92: the Base64 envelope for
//                        applicationPlatformModulus and timestamp)
//   getMeasureValue      MD5 as 32 upper-case hex digits, to compare two entries
//   getComplexDegree     strength grade 'E', 'W', 'M' or 'S'
//   verify               0 acceptable, -1 empty, -2 too short, -3 pattern or no
//                        ISO 8859-1 text, -4 weak sequence, -5 dictionary word,
//                        -6 missing kind, -11 rules not available
//   getPasswordWithPan, getPasswordWithUserName, getPasswordType2,
//   getEncryptedPinCode, OLPEncryption   the further schemes
// A string reader answers a null QString on failure; getValue and
// getPasswordWithPan then leave the reason in lastError (never cleared).
// Plain copies exist only inside one reader, in wiping buffers.
class PasswordKeyboardDelegate : public QObject, public KeyboardDelegate {
    Q_OBJECT
public:
    // The kit keyboard starts off; a subclass that can make a keyboard view turns
    // it on (setUsePasswordKeyboard) once it is constructed.
    explicit PasswordKeyboardDelegate(QObject* parent = nullptr);
    ~PasswordKeyboardDelegate() override;

    bool usePasswordKeyboard() const { return usePasswordKeyboard_; }
    // Acts only on a change: on makes the keyboard view (makeKeyboard), off deletes it.
    virtual void setUsePasswordKeyboard(bool use);
    // The keyboard view; null while the kit keyboard is off or none could be made.
    KeyboardControl* keyboard() const;

    QString accepts() const { return accepts_; }
    void setAccepts(const QString& pattern) { accepts_ = pattern; }
    QString applicationPlatformModulus() const { return applicationModulus_; }
    void setApplicationPlatformModulus(const QString& hex) { applicationModulus_ = hex; }
    QString encryptionPlatformModulus() const { return encryptionModulus_; }
    void setEncryptionPlatformModulus(const QString& hex) { encryptionModulus_ = hex; }
    QString timestamp() const { return timestamp_; }
    void setTimestamp(const QString& time) { timestamp_ = time; }
    QString lastError() const { return lastError_; }
    uint32_t encryptType() const { return encryptType_; }
    void setEncryptType(uint32_t type) { encryptType_ = type; }
    int32_t keyboardType() const { return keyboardType_; }
    void setKeyboardType(int32_t type);
    uint32_t minLength() const { return minLength_; }
    void setMinLength(uint32_t length) { minLength_ = length; }
    uint32_t maxLength() const { return maxLength_; }
    void setMaxLength(uint32_t length) { maxLength_ = length; }
    QString maskChar() const { return maskChar_; }
    void setMaskChar(const QString& mask) { maskChar_ = mask; }
    bool randomKeyboard() const { return randomKeyboard_; }
    void setRandomKeyboard(bool random);
    QByteArray challengeCode() const { return challengeCode_; }
    void setChallengeCode(const QByteArray& code) { challengeCode_ = code; }
    uint32_t contentType() const { return contentType_; }
    void setContentType(uint32_t flags) { contentType_ = flags; }
    bool passwordMode() const { return passwordMode_; }
    void setPasswordMode(bool on) { passwordMode_ = on; }
    QString secureKey() const { return secureKey_; }
    void setSecureKey(const QString& key) { secureKey_ = key; }
    QString seed() const { return seed_; }
    void setSeed(const QString& seed) { seed_ = seed; }
    int32_t mode() const { return mode_; }
    void setMode(int32_t mode) { mode_ = mode; }
    QString dictionaryWords() const { return dictionaryWords_; }
    void setDictionaryWords(const QString& words) { dictionaryWords_ = words; }
    bool showNumberKeyboardTipBar() const override { return showTipBar_; }
    void setShowNumberKeyboardTipBar(bool show) { showTipBar_ = show; }
    bool replaceKeyboard() const { return replaceKeyboard_; }
    void setReplaceKeyboard(bool replacing) { replaceKeyboard_ = replacing; }

    // KeyboardDelegate. A key beyond maxLength is dropped; a key that makes the
    // password break `accepts` is stored and reported by the invalid-password
    // notification, queued behind the key's own handling.
    void appendCharacter(uint16_t masked) override;
    void backspace() override;
    void enter() override {}
    size_t textLength() const override { return password_.length(); }
    void clear() override;
    void reloadKeyboard() override;

    QString getValue();
    QString getMeasureValue() const;
    char getComplexDegree() const;
    int16_t verify() const;
    QString getPasswordWithPan(const QString& accountNumber);
    QString getPasswordWithUserName(const QString& userName) const;
    QString getPasswordType2() const;
    QString getEncryptedPinCode() const;
    QString OLPEncryption(const QString& text) const;

    void postInvalidPasswordNotification();

protected:
    // Makes the keyboard view for this model; none here (no view library below).
    virtual std::unique_ptr<KeyboardControl> makeKeyboard(bool random, int type);
    // Replaces the password with these plain characters, masked; no length limit
    // beyond the store's capacity.
    void storePlain(const QString& plain);
    // Stores one already masked unit without any check.
    void storeMasked(uint16_t masked) { password_.append(masked); }

private:
    QString olpEncrypt(std::span<const uint8_t> text) const;

    bool usePasswordKeyboard_ = false;
    QString accepts_ = QStringLiteral("[:print:]+");
    QString applicationModulus_;
    QString encryptionModulus_;
    QString timestamp_;
    QString lastError_;
    uint32_t encryptType_ = 0;
    int32_t keyboardType_ = 0;
    uint32_t minLength_ = 6;
    uint32_t maxLength_ = 12;
    QString maskChar_ = QStringLiteral("\u25CF");
    bool randomKeyboard_ = false;
    std::unique_ptr<KeyboardControl> keyboard_;
    QPointer<QWidget> keyboardView_; // the window may take the view down first
    MaskedPassword password_;
    QByteArray challengeCode_;
    uint32_t contentType_ = 0;
    bool passwordMode_ = true;
    QString secureKey_;
    QString seed_;
    int32_t mode_ = 0;
    QString dictionaryWords_;
    bool showTipBar_ = false;
    bool replaceKeyboard_ = false;
};

} // namespace kb
