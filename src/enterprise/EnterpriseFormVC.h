#pragma once
#include "PageSpinner.h"
#include "ViewController.h"

namespace pf {
class Button;
}

// The base of the edition's small forms (password change, feedback): a spinner while the
// form's request runs, the outcome as a transient message, and on success the page pops
// 2 seconds later.
class EnterpriseFormVC : public pf::ViewController {
    Q_OBJECT
public:
    static constexpr double kPopDelay = 2.0;
    explicit EnterpriseFormVC(QObject* parent = nullptr);
    ~EnterpriseFormVC() override;

    // Pops the page.
    void back();

protected:
    void loadView() override;
    // A wide submit button at `y` in the edition's green.
    pf::Button* addSubmitButton(double y, const QString& title, const char* name);
    void showSpinner();
    void hideSpinner();
    void succeeded(const QString& message);
    void failed(const QString& message);

private:
    PageSpinner spinner_;
};
