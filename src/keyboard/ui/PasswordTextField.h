#pragma once
#include <QColor>
#include <QFont>
#include <memory>
#include <optional>
#include "TextField.h"

namespace kb {

class PasswordTextFieldDelegate;

// A secure password field: a one-line text field whose characters come only from
// its own drawn keyboard (its input view); hardware keys, input-method text, the
// clipboard, drag and drop and the context menu are all swallowed. Its text is
// one mask character per typed character; the password itself lives masked in
// the field's model (PasswordTextFieldDelegate), which the field owns while the
// kit keyboard is on. The password leaves the field only as:
//   getValue(time)              enciphered for encryptType; for type 92 the Base64
//                               envelope for applicationPlatformModulus and the
//                               server's time string. Null when verify fails
//                               with -1, -2 or -3, when enciphering fails (see
//                               lastError), or without a model.
//   getValueWithPan(time, pan)  the PIN-block schemes with an account number
//   getMeasureValue()           MD5 as 32 upper-case hex digits (compare two entries)
//   verify()                    0 acceptable; -1 empty, -2 too short, -3 pattern,
//                               -4 weak sequence, -5 dictionary word, -6 missing
//                               kind, -11 rules not available; 0 without a model
//   getPasswordType2()          the DES scheme of secureKey and seed (model)
//   getLength(), getComplexDegree()
// Typical use (the wallet screens): make the field, set kbdRandom false and
// encryptType 92; before submitting, verify() == 0 and equal getMeasureValue()
// of entry and confirmation; to send, set applicationPlatformModulus to the
// server's modulus and send getValue(serverTime).
// Without a model every setter of a forwarded property does nothing and every
// getter answers the fallback noted beside it.
class PasswordTextField : public pf::TextField {
    Q_OBJECT
public:
    explicit PasswordTextField(QWidget* parent = nullptr);
    explicit PasswordTextField(const QRectF& frame, QWidget* parent = nullptr, bool usePasswordKeyboard = true);
    ~PasswordTextField() override;

    QColor placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const QColor& colour) { placeholderColor_ = colour; update(); }
    std::optional<QFont> placeholderFont() const { return placeholderFont_; }
    void setPlaceholderFont(const QFont& font) { placeholderFont_ = font; update(); }

    bool usePasswordKeyboard() const { return model_ != nullptr; }
    void setUsePasswordKeyboard(bool use);
    // The model; null while the kit keyboard is off.
    PasswordTextFieldDelegate* passwordTextFieldDelegate() const { return model_.get(); }
    bool clearOnBecomeFirstResponder() const { return clearOnBecomeFirstResponder_; }
    void setClearOnBecomeFirstResponder(bool clear) { clearOnBecomeFirstResponder_ = clear; }
    bool keyboardHiddenOnOKKeyClicked() const { return keyboardHiddenOnOKKeyClicked_; }
    void setKeyboardHiddenOnOKKeyClicked(bool hide) { keyboardHiddenOnOKKeyClicked_ = hide; }

    // Forwarded to the model.
    QString accepts() const;                       // null without a model
    void setAccepts(const QString& pattern);
    uint32_t contentType() const;                  // 0
    void setContentType(uint32_t flags);
    bool passwordMode() const;                     // true
    void setPasswordMode(bool on);
    QString dictionaryWords() const;               // null
    void setDictionaryWords(const QString& words);
    QString applicationPlatformModulus() const;    // null
    void setApplicationPlatformModulus(const QString& hex);
    QString encryptionPlatformModulus() const;     // null
    void setEncryptionPlatformModulus(const QString& hex);
    uint32_t encryptType() const;                  // 0
    void setEncryptType(uint32_t type);
    int32_t kbdType() const;                       // 0
    void setKbdType(int32_t type);
    uint32_t minLength() const;                    // 6
    void setMinLength(uint32_t length);
    uint32_t maxLength() const;                    // 12
    void setMaxLength(uint32_t length);
    QString maskChar() const;                      // "●"
    // Keeps only the first character; an empty text changes nothing.
    void setMaskChar(const QString& mask);
    bool kbdRandom() const;                        // true
    void setKbdRandom(bool random);
    int32_t mode() const;                          // 0
    void setMode(int32_t mode);
    bool showNumberKeyboardTipBar() const;         // false
    void setShowNumberKeyboardTipBar(bool show);

    // Replaces the password with a plain text; only without secure entry.
    void setValue(const QString& plain);
    void clear();
    QString getValue(const QString& timestamp);
    QString getValueWithPan(const QString& timestamp, const QString& accountNumber);
    QString getMeasureValue() const;
    int16_t verify() const;
    int16_t getLength() const;
    char getComplexDegree() const;                 // 'W' without a model
    uint32_t getVertion() const { return 2; }
    QString lastError() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void drawPlaceholderInRect(class QPainter& painter, const QRectF& rect) const;

    QColor placeholderColor_;
    std::optional<QFont> placeholderFont_;
    std::unique_ptr<PasswordTextFieldDelegate> model_;
    bool clearOnBecomeFirstResponder_ = false;
    bool keyboardHiddenOnOKKeyClicked_ = true;
};

} // namespace kb
