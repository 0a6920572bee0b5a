/*
 * Creates the views of the account pages with shared styling. Each factory builds its view with
 * the given frame and styles it. It then passes the view to named, which sets its object name,
 * adds it to the parent and returns it. The skin colour is read from the application whenever it
 * is asked for.
 */
#include "QXAccountViews.h"
#include "AlertView.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "LineView.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
const QColor kTextColor(0x33, 0x33, 0x33);

// The same typed pointer is returned, so each factory hands back its exact view type after naming
// and parenting.
template <class V> V* named(V* view, QWidget* parent, const char* name) {
    view->setObjectName(QLatin1String(name));
    pf::addSubview(parent, view);
    return view;
}
} // namespace

pf::View* QXAccountViews::view(QWidget* parent, const char* name, const QRectF& frame) {
    return named(new pf::View(frame), parent, name);
}

pf::Label* QXAccountViews::label(QWidget* parent, const char* name, const QRectF& frame, const QString& text,
                                 double points) {
    auto* label = new pf::Label(frame);
    label->setText(text);
    label->setFont(pf::systemFont(points));
    label->setTextColor(kTextColor);
    return named(label, parent, name);
}

pf::TextField* QXAccountViews::field(QWidget* parent, const char* name, const QRectF& frame,
                                     const QString& placeholder, pf::TextFieldDelegate* delegate, Input input) {
    auto* field = new pf::TextField(frame);
    field->setPlaceholder(placeholder);
    field->setFont(pf::systemFont(15));
    field->setTextColor(kTextColor);
    field->setDelegate(delegate);
    // Text keeps the field's default entry. Each of the other three sets either secure entry or
    // one keypad type, never both.
    switch (input) {
    case Input::Secure: field->setSecureTextEntry(true); break;
    case Input::Phone: field->setKeyboardType(pf::TextField::KeyboardType::PhonePad); break;
    case Input::Number: field->setKeyboardType(pf::TextField::KeyboardType::NumberPad); break;
    case Input::Text: break;
    }
    return named(field, parent, name);
}

pf::LineView* QXAccountViews::line(QWidget* parent, const char* name, const QRectF& frame) {
    return named(new pf::LineView(frame), parent, name);
}

pf::Button* QXAccountViews::button(QWidget* parent, const char* name, const QRectF& frame, const QString& title,
                                   double points) {
    auto* button = new pf::Button(frame);
    // With an empty title neither title nor font is set, which leaves a bare tap area such as the
    // header's back button over its arrow.
    if (!title.isEmpty()) {
        button->setTitle(title);
        button->setFont(pf::systemFont(points));
    }
    return named(button, parent, name);
}

void QXAccountViews::paintActionButton(pf::Button* button, double cornerRadius) {
    pf::Layer* layer = pf::Layer::of(button);
    layer->setBackgroundColor(skinColor());
    layer->setCornerRadius(cornerRadius);
    // Masking to bounds clips the skin-coloured background to the rounded corners.
    layer->setMasksToBounds(true);
    button->setTitleColor(Qt::white);
}

void QXAccountViews::alert(const QString& title, const QString& message, const QString& button) {
    pf::AlertView::show(title, message, {button});
}

// Read on each call, so views painted again after a skin change get the new colour.
QColor QXAccountViews::skinColor() { return AppDelegate::App()->getsetColor(); }
