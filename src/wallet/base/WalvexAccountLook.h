#pragma once
#include <QColor>
#include <QRectF>
#include <QString>

class QWidget;
namespace pf {
class Button;
class Label;
class TextField;
}
namespace kb {
class PasswordTextField;
}

// The views the account screens (registration, forgotten password, mall members) build
// alike: the accent button, the grey rule note, the white row with a secure field.
class WalvexAccountLook {
public:
    // Bold 16-point white title on the accent colour; `name` becomes its object name.
    static pf::Button* accentButton(const QRectF& frame, QWidget* parent, const QString& title, const QString& name);
    // Bold 13-point note in red 112, green 117, blue 120.
    static pf::Label* ruleLabel(const QRectF& frame, QWidget* parent, const QString& text);
    // A white row across the screen (50 high at `y`) holding a secure field 10 points in
    // from each side, with fixed keys and the wallet's envelope (type 92).
    static kb::PasswordTextField* passwordRow(double y, QWidget* parent, const QString& placeholder,
                                              const QString& name);
    // The module's secure field settings on a field made elsewhere.
    static void setUpPasswordField(kb::PasswordTextField* field, const QString& placeholder);
    // Grey placeholder, number pad, at most `maxLength` characters (0: no limit).
    static void setUpNumberField(pf::TextField* field, const QString& placeholder, int maxLength);

    // The login password rule of the secure fields: 6 to 12 letters and digits, both kinds.
    static constexpr const char* kPasswordPattern = "^(?=.*[a-zA-Z])(?=.*[0-9])[a-zA-Z0-9]{6,12}$";
    static QColor noteColor() { return QColor(112, 117, 120); }
};
