#pragma once
#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include "DelegatePtr.h"
#include "TextFieldDelegate.h"

namespace pf {

struct KeyEdit;

// A one-line text field. Every change the user makes (keys, paste, typed text) is
// first put to the delegate's textFieldShouldChangeCharacters; setText() is not.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    enum class BorderStyle { None, Line, RoundedRect };
    enum class KeyboardType { Default, NumberPad, PhonePad, DecimalPad, Email, Ascii };

    explicit TextField(QWidget* parent = nullptr);
    explicit TextField(const QRectF& frame, QWidget* parent = nullptr);
    ~TextField() override;

    TextFieldDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }

    QString placeholder() const { return placeholderText(); }
    void setPlaceholder(const QString& text) { setPlaceholderText(text); }
    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
    void setSecureTextEntry(bool secure);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    void setTextAlignment(Qt::Alignment alignment) { setAlignment(alignment | Qt::AlignVCenter); }
    BorderStyle borderStyle() const { return border_; }
    void setBorderStyle(BorderStyle style);
    KeyboardType keyboardType() const { return keyboard_; }
    void setKeyboardType(KeyboardType type);

    // The view shown in the keyboard's place while the field edits; none means the
    // system keyboard. Not owned: the field lays it along the bottom of its window
    // (which then holds it) when editing begins and hides it when editing ends.
    QWidget* inputView() const { return inputView_; }
    void setInputView(QWidget* view);
    // A bar shown with the keyboard while the field edits (a "完成" toolbar). The field owns
    // it; editing lays it along the bottom of the window, on top of the input view when
    // the field has one (the system keyboard is not drawn: the bar rests on the window's
    // edge rather than floating where the keyboard would start).
    QWidget* inputAccessoryView() const { return accessory_; }
    void setInputAccessoryView(QWidget* view);

    // Editing focus, as the phone's first responder.
    Q_INVOKABLE bool becomeFirstResponder();
    Q_INVOKABLE bool resignFirstResponder();
    bool isFirstResponder() const { return editing_; }

    // What a user's typing does: each character at the cursor, through the delegate.
    void insertText(const QString& text);
    // The delete key.
    void deleteBackward();
    // The return key.
    void pressReturn();

signals:
    void editingChanged(); // after every change the user made
    void editingDidBegin();
    void editingDidEnd();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A field whose page leaves the screen takes its bars with it (and brings them back).
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool allowed(const KeyEdit& edit);
    void applyPalette();
    void showInputView();
    void hideInputView();

    DelegatePtr<TextFieldDelegate> delegate_;
    QColor textColor_ = Qt::black;
    BorderStyle border_ = BorderStyle::None;
    KeyboardType keyboard_ = KeyboardType::Default;
    bool editing_ = false;
    QPointer<QWidget> inputView_;
    QPointer<QWidget> accessory_;
};

} // namespace pf
