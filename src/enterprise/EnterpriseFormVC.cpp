/*
 * Gives the edition's form pages a grey full-screen root, a helper for the green submit button,
 * and an outcome flow: the spinner hides on either outcome, a message shows, and success pops the
 * page after kPopDelay seconds.
 */
#include "EnterpriseFormVC.h"
#include "Button.h"
#include "Clock.h"
#include "Color.h"
#include "EnterpriseButton.h"
#include "NavigationController.h"
#include "Screen.h"
#include "Toast.h"
#include "View.h"
#include "ViewFrame.h"

EnterpriseFormVC::EnterpriseFormVC(QObject* parent) : pf::ViewController(parent) {}

EnterpriseFormVC::~EnterpriseFormVC() = default;

void EnterpriseFormVC::loadView() {
    auto* root = new pf::View(pf::Screen::bounds());
    pf::setBackgroundColor(root, pf::Color::colorWithHexString("#f5f5f5"));
    setView(root);
}

// Spans the screen width less 15 on each side, and is 44 high.
pf::Button* EnterpriseFormVC::addSubmitButton(double y, const QString& title, const char* name) {
    return EnterpriseButton::green(view(), QRectF(15, y, pf::Screen::width() - 30, 44), title, name);
}

void EnterpriseFormVC::showSpinner() { spinner_.show(); }

void EnterpriseFormVC::hideSpinner() { spinner_.hide(); }

void EnterpriseFormVC::succeeded(const QString& message) {
    spinner_.hide();
    pf::Toast::show(message);
    // The delayed back() pops only if this page is still on top when it runs.
    pf::Timer::singleShot(this, kPopDelay, [this] { back(); });
}

void EnterpriseFormVC::failed(const QString& message) {
    spinner_.hide();
    pf::Toast::show(message);
}

void EnterpriseFormVC::back() {
    if (auto* nav = pf::NavigationController::of(this); nav && nav->topViewController() == this) nav->popViewController(true);
}
