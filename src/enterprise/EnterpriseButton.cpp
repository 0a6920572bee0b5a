/*
 * Creates one button in the parent at the given frame, gives it the object name and title, and
 * styles it with the green look the edition's pages share.
 */
#include "EnterpriseButton.h"
#include "Button.h"
#include "Color.h"
#include "Font.h"
#include "Layer.h"
#include "View.h"

pf::Button* EnterpriseButton::green(QWidget* parent, const QRectF& frame, const QString& title, const char* name) {
    auto* button = new pf::Button(frame, parent);
    button->setObjectName(QLatin1String(name));
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setFont(pf::systemFont(16));
    pf::setBackgroundColor(button, pf::Color::colorWithHexString("#4b9877"));
    pf::Layer::of(button)->setCornerRadius(5);
    return button;
}
