#pragma once
#include <QColor>
#include <QRectF>
#include <QString>

class QWidget;
namespace pf {
class Button;
class Label;
class LineView;
class TextField;
class TextFieldDelegate;
class View;
} // namespace pf

// The building blocks the account pages make their views from: every view carries its
// name as object name and gets the look these pages share.
class QXAccountViews {
public:
    enum class Input { Text, Secure, Phone, Number };

    static pf::View* view(QWidget* parent, const char* name, const QRectF& frame);
    static pf::Label* label(QWidget* parent, const char* name, const QRectF& frame, const QString& text,
                            double points = 15);
    static pf::TextField* field(QWidget* parent, const char* name, const QRectF& frame, const QString& placeholder,
                                pf::TextFieldDelegate* delegate, Input input = Input::Text);
    static pf::LineView* line(QWidget* parent, const char* name, const QRectF& frame);
    // A button with a title; a plain control when the title is empty.
    static pf::Button* button(QWidget* parent, const char* name, const QRectF& frame, const QString& title,
                              double points = 15);
    // A full-width action button: white title on the skin colour with rounded corners.
    static void paintActionButton(pf::Button* button, double cornerRadius);

    // A one-button alert (the account pages' messages).
    static void alert(const QString& title, const QString& message, const QString& button = QStringLiteral("确定"));

    // The header colour of the current skin.
    static QColor skinColor();
};
