/*
 * Builds the account screens' shared views. accentButton and ruleLabel make a styled button and
 * note, and passwordRow wraps a secure field in a white row. setUpPasswordField and
 * setUpNumberField apply the field settings to fields created by other code.
 */
#include "WalvexAccountLook.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "PasswordTextField.h"
#include "Screen.h"
#include "TextField.h"
#include "UItextFieldMaxLengthObserver.h"
#include "View.h"
#include "WalvexLook.h"

pf::Button* WalvexAccountLook::accentButton(const QRectF& frame, QWidget* parent, const QString& title,
                                            const QString& name) {
    // Created in `frame` inside `parent`. The name set on it lets the button be found by object
    // name.
    auto* button = new pf::Button(frame, parent);
    button->setObjectName(name);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setFont(pf::boldSystemFont(16));
    pf::setBackgroundColor(button, WalvexLook::primary());
    return button;
}

pf::Label* WalvexAccountLook::ruleLabel(const QRectF& frame, QWidget* parent, const QString& text) {
    auto* label = new pf::Label(frame, parent);
    label->setFont(pf::boldSystemFont(13));
    label->setTextColor(noteColor());
    label->setText(text);
    return label;
}

kb::PasswordTextField* WalvexAccountLook::passwordRow(double y, QWidget* parent, const QString& placeholder,
                                                      const QString& name) {
    const double width = pf::Screen::bounds().width();
    // The white row is a child of `parent`; the field returned is the row's child, not parent's.
    auto* row = new pf::View(QRectF(0, y, width, 50), parent);
    pf::setBackgroundColor(row, Qt::white);
    // Inset 10 points on each side, so it is 20 narrower than the screen.
    auto* field = new kb::PasswordTextField(QRectF(10, 0, width - 20, 50), row);
    field->setObjectName(name);
    setUpPasswordField(field, placeholder);
    return field;
}

void WalvexAccountLook::setUpPasswordField(kb::PasswordTextField* field, const QString& placeholder) {
    field->setPlaceholder(placeholder);
    field->setPlaceholderColor(Qt::gray);
    // The same secure settings are used whether the field came from passwordRow or from a screen's
    // own form.
    field->setKbdRandom(false);
    field->setEncryptType(92);
}

void WalvexAccountLook::setUpNumberField(pf::TextField* field, const QString& placeholder, int maxLength) {
    field->setPlaceholder(placeholder);
    field->setKeyboardType(pf::TextField::KeyboardType::NumberPad);
    // A zero or negative maxLength adds no observer, so the field keeps no limit.
    if (maxLength > 0) UItextFieldMaxLengthObserver::setMaxLength(field, maxLength);
}
