#pragma once
#include <QString>

namespace kb {

// Names and user-info keys of the notifications the password model posts on the
// default notification centre.
namespace notification {
inline const QString kPasswordChanged = QStringLiteral("CCPasswordChangedNotification");
inline const QString kOKKeyClicked = QStringLiteral("CCOKKeyClickedNotification");
inline const QString kBeginEditing = QStringLiteral("CCPasswordBeginEditingNotification");
inline const QString kEndEditing = QStringLiteral("CCPasswordEndEditingNotification");
inline const QString kInvalidPassword = QStringLiteral("CCInvalidPasswordNotification");

inline const QString kKeyboardDelegateKey = QStringLiteral("kCCKeyboardDelegate");
inline const QString kCurrentLengthKey = QStringLiteral("kCCPasswordCurrentLength");
inline const QString kOldLengthKey = QStringLiteral("kCCPasswordOldLength");
inline const QString kTextFieldKey = QStringLiteral("kCCPasswordTextField");
} // namespace notification

} // namespace kb
