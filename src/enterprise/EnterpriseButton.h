#pragma once
#include <QRectF>
#include <QString>

class QWidget;
namespace pf {
class Button;
}

// The edition's buttons drawn the same way on several pages.
class EnterpriseButton {
public:
    // White 16-point title on the edition's green, corners rounded by 5.
    static pf::Button* green(QWidget* parent, const QRectF& frame, const QString& title, const char* name);
};
