/*
 * Binds the password model to one text field. On the kit-keyboard path, appendCharacter, backspace
 * and clear update the base model, then add or remove mask characters in the field's text and post
 * kPasswordChanged with the new and old lengths. On the system-keyboard path,
 * textFieldShouldChangeCharacters stores each character masked and always refuses the platform's
 * own edit. The editing callbacks post begin and end notifications, except around a keyboard
 * replacement.
 */
#include "PasswordTextFieldDelegate.h"
#include <QVariant>
#include "Keyboard.h"
#include "KeyboardNotifications.h"
#include "MaskWords.h"
#include "NotificationCenter.h"
#include "PasswordTextField.h"

namespace kb {

PasswordTextFieldDelegate::PasswordTextFieldDelegate(pf::TextField* field, bool usePasswordKeyboard) {
    // field_ is still null here, so only the base switches the keyboard. setTextField then hands
    // the field this delegate and the keyboard's view.
    PasswordTextFieldDelegate::setUsePasswordKeyboard(usePasswordKeyboard);
    setTextField(field);
    // Secure entry is turned on only for the kit keyboard.
    if (field_ && usePasswordKeyboard) field_->setSecureTextEntry(true);
}

PasswordTextFieldDelegate::~PasswordTextFieldDelegate() {
    // Detaches from the field before the base destroys the keyboard whose view the field may hold.
    setTextField(nullptr);
    PasswordKeyboardDelegate::setUsePasswordKeyboard(false);
}

std::unique_ptr<KeyboardControl> PasswordTextFieldDelegate::makeKeyboard(bool random, int type) {
    return std::unique_ptr<KeyboardControl>(Keyboard::create(random, type, this));
}

void PasswordTextFieldDelegate::setTextField(pf::TextField* field) {
    // An old field is detached only from what still points at this model and at its keyboard.
    if (field_ && field_ != field) {
        if (field_->delegate() == this) field_->setDelegate(nullptr);
        if (keyboard() && field_->inputView() == keyboard()->view()) field_->setInputView(nullptr);
    }
    field_ = field;
    if (!field_) return;
    field_->setDelegate(this);
    field_->setInputView(keyboard() ? keyboard()->view() : nullptr);
}

void PasswordTextFieldDelegate::setUsePasswordKeyboard(bool use) {
    if (use == usePasswordKeyboard()) return;
    // The field drops the current keyboard's view before the base replaces that keyboard.
    if (field_) field_->setInputView(nullptr);
    PasswordKeyboardDelegate::setUsePasswordKeyboard(use);
    if (field_) field_->setInputView(keyboard() ? keyboard()->view() : nullptr);
}

void PasswordTextFieldDelegate::setValue(const QString& plain) {
    // A null string is refused and an empty one is accepted. Fields with secure entry are refused.
    if (plain.isNull() || !field_ || field_->isSecureTextEntry()) return;
    storePlain(plain);
    field_->setText(plain);
}

void PasswordTextFieldDelegate::appendCharacter(uint16_t masked) {
    const size_t before = textLength();
    PasswordKeyboardDelegate::appendCharacter(masked);
    // When the base stored nothing (the length did not grow by one), no mask is added and nothing
    // is posted.
    if (textLength() != before + 1 || !field_) return;
    // For example, a third character posts current 3 and old 2.
    postChanged(textLength(), textLength() - 1);
    appendMask(maskChar());
}

void PasswordTextFieldDelegate::backspace() {
    // Backspace on an empty password posts nothing.
    if (textLength() == 0) return;
    PasswordKeyboardDelegate::backspace();
    if (!field_) return;
    postChanged(textLength(), textLength() + 1);
    removeLastMask();
}

void PasswordTextFieldDelegate::clear() {
    const size_t old = textLength();
    // Clearing an empty password neither redraws nor posts.
    if (old == 0) return;
    PasswordKeyboardDelegate::clear();
    if (field_) field_->setText(QString());
    if (keyboard()) keyboard()->redraw();
    postChanged(0, old);
}

void PasswordTextFieldDelegate::enter() {
    // The keyboard is reloaded first. Then the field may resign, the OK notification is posted,
    // and the base's enter runs last.
    reloadKeyboard();
    auto* field = qobject_cast<PasswordTextField*>(field_);
    if (field && field->keyboardHiddenOnOKKeyClicked()) field->resignFirstResponder();
    postWithField(notification::kOKKeyClicked);
    PasswordKeyboardDelegate::enter();
}

bool PasswordTextFieldDelegate::textFieldShouldChangeCharacters(pf::TextField* field, int, int,
                                                                const QString& replacement) {
    // Always answers false, so the platform never edits the text itself; this method mirrors the
    // change on its own.
    if (usePasswordKeyboard() || field != field_) return false;
    const size_t n = textLength();
    // Only one character at a time is stored, and only below maxLength; longer replacements are
    // dropped.
    if (replacement.size() == 1 && n < maxLength()) {
        // The character is stored XOR-ed with the mask for its position n, the count before it.
        storeMasked(uint16_t(replacement.at(0).unicode() ^ maskForPosition(n)));
        // Without secure entry, the typed character itself is shown instead of the mask.
        appendMask(field_->isSecureTextEntry() ? maskChar() : replacement);
    } else if (replacement.isEmpty() && n > 0) { // a delete on an empty password is ignored
        PasswordKeyboardDelegate::backspace();
        removeLastMask();
    }
    return false;
}

void PasswordTextFieldDelegate::textFieldDidBeginEditing(pf::TextField* field) {
    // A begin caused by a keyboard replacement only resets the flag and posts nothing.
    if (replaceKeyboard()) {
        setReplaceKeyboard(false);
        return;
    }
    auto* secure = qobject_cast<PasswordTextField*>(field);
    if (secure && secure->clearOnBecomeFirstResponder()) {
        if (textLength() == 0) return;
        clear();
    }
    postWithField(notification::kBeginEditing);
}

void PasswordTextFieldDelegate::textFieldDidEndEditing(pf::TextField*) {
    if (!replaceKeyboard()) postWithField(notification::kEndEditing);
}

void PasswordTextFieldDelegate::postChanged(size_t current, size_t old) {
    pf::NotificationCenter::defaultCenter().post(
        notification::kPasswordChanged,
        {{notification::kCurrentLengthKey, QVariant::fromValue(qulonglong(current))},
         {notification::kOldLengthKey, QVariant::fromValue(qulonglong(old))},
         {notification::kTextFieldKey, QVariant::fromValue(static_cast<QObject*>(field_.data()))}});
}

void PasswordTextFieldDelegate::postWithField(const QString& name) {
    pf::NotificationCenter::defaultCenter().post(
        name, {{notification::kTextFieldKey, QVariant::fromValue(static_cast<QObject*>(field_.data()))}});
}

void PasswordTextFieldDelegate::appendMask(const QString& mask) { field_->setText(field_->text() + mask); }

void PasswordTextFieldDelegate::removeLastMask() {
    // The character at the old last position of the password.
    QString text = field_->text();
    // Runs after the base backspace, so textLength() is the removed character's index. For
    // example, 4 characters shrink to 3 and index 3 is removed.
    text.remove(qsizetype(textLength()), 1);
    field_->setText(text);
}

} // namespace kb
