/*
 * Registers four demo pages with the view gallery, each opening a PasswordFieldDemoPage built from
 * its own setup.
 */
#include "KeyboardGallery.h"
#include "PasswordFieldDemoPage.h"
#include "ViewGallery.h"
#include "Window.h"

namespace kb {

namespace {
void addDemo(const QString& name, const PasswordFieldDemoPage::Setup& setup) {
    // The setup is captured by value, so each opener keeps its own copy; opening replaces the
    // window's root controller and reports success.
    pf::ViewGallery::addOpener(name, [setup](pf::Window* window, QString*) {
        window->setRootViewController(new PasswordFieldDemoPage(setup, window));
        return true;
    });
}
}

void KeyboardGallery::addEntries() {
    addDemo(QStringLiteral("password-field"), {});
    addDemo(QStringLiteral("password-field-balloon"), {0, false, 5});
    addDemo(QStringLiteral("password-field-digits"), {5, true, -1});
    addDemo(QStringLiteral("password-field-decimal"), {4, false, -1});
}

} // namespace kb
