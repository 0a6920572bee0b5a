#pragma once
#include <functional>
#include "View.h"

class QObject;

// The explanation of a credit card's validity: where it is printed and how it reads,
// with a picture, and the button "知道了" that calls the given action.
class MMYYAlertView : public pf::View {
    Q_OBJECT
public:
    MMYYAlertView(const QRectF& frame, QObject* target, std::function<void()> knowBtnClick, QWidget* parent = nullptr);

private:
    void createUIWithTargetController(QObject* target, std::function<void()> knowBtnClick);
};
