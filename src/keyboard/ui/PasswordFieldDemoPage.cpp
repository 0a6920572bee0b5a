/*
 * Builds the gallery page: a caption and a password field at fixed point positions, configured
 * from the Setup given at construction. When the page appears, it focuses the field. If Setup
 * names a held key, it also starts a touch on that key of the field's drawn keyboard and never
 * ends it, so the key's balloon stays on screen.
 */
#include "PasswordFieldDemoPage.h"
#include "Keyboard.h"
#include "Label.h"
#include "PasswordTextField.h"
#include "PasswordTextFieldDelegate.h"
#include "View.h"

namespace kb {

PasswordFieldDemoPage::PasswordFieldDemoPage(const Setup& setup, QObject* parent)
    : pf::ViewController(parent), setup_(setup) {}

void PasswordFieldDemoPage::viewDidLoad() {
    pf::setBackgroundColor(view(), QColor(225, 235, 239));
    auto* caption = new pf::Label(QRectF(20, 60, 280, 24), view());
    caption->setText(QStringLiteral("登录密码"));
    field_ = new PasswordTextField(QRectF(20, 90, 280, 44), view());
    field_->setObjectName(QStringLiteral("passwordField"));
    field_->setBorderStyle(pf::TextField::BorderStyle::RoundedRect);
    field_->setPlaceholder(QStringLiteral("请输入密码"));
    field_->setKbdRandom(false);
    field_->setEncryptType(92);
    field_->setShowNumberKeyboardTipBar(setup_.tipBar);
    field_->setKbdType(setup_.keyboardType);
}

void PasswordFieldDemoPage::viewDidAppear(bool) {
    // Focus comes first, so the field's keyboard is its active input view before any key is
    // touched.
    field_->becomeFirstResponder();
    auto* keyboard = dynamic_cast<Keyboard*>(field_->passwordTextFieldDelegate()->keyboard());
    // Nothing is pressed when the model's keyboard is not a Keyboard or when heldKey is -1.
    if (!keyboard || setup_.heldKey < 0) return;
    const QPointF at = keyboard->keyFrame(setup_.heldKey).center();
    // No matching touch end follows, so the finger stays down on the key's centre.
    keyboard->touchesBegan({{at, at}});
}

} // namespace kb
