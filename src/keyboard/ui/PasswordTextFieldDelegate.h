#pragma once
#include <QPointer>
#include "PasswordKeyboardDelegate.h"
#include "TextFieldDelegate.h"

namespace pf { class TextField; }

namespace kb {

// The password model bound to one text field: it is the field's text-field
// delegate, gives the field its drawn keyboard as input view, mirrors one mask
// character per typed character into the field's text, and posts the kit's
// notifications (KeyboardNotifications.h) with the field in their user info.
class PasswordTextFieldDelegate : public PasswordKeyboardDelegate, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    explicit PasswordTextFieldDelegate(pf::TextField* field = nullptr, bool usePasswordKeyboard = true);
    ~PasswordTextFieldDelegate() override;

    pf::TextField* textField() const { return field_; }
    // Not owned. A field gets the model as its delegate and the keyboard (if any)
    // as its input view.
    void setTextField(pf::TextField* field);
    void setUsePasswordKeyboard(bool use) override;
    // Stores a plain text in place of the password, only for a field without
    // secure entry (never a kit field).
    void setValue(const QString& plain);

    void appendCharacter(uint16_t masked) override;
    void backspace() override;
    void enter() override;
    void clear() override;

    // pf::TextFieldDelegate: the system keyboard's road, used only while the kit
    // keyboard is off; the field's own text is never changed by the platform.
    bool textFieldShouldChangeCharacters(pf::TextField* field, int location, int length,
                                         const QString& replacement) override;
    void textFieldDidBeginEditing(pf::TextField* field) override;
    void textFieldDidEndEditing(pf::TextField* field) override;

protected:
    std::unique_ptr<KeyboardControl> makeKeyboard(bool random, int type) override;

private:
    void postChanged(size_t current, size_t old);
    void postWithField(const QString& name);
    void appendMask(const QString& mask);
    void removeLastMask();

    QPointer<pf::TextField> field_;
};

} // namespace kb
