#pragma once
#include "ViewController.h"

namespace kb {

class PasswordTextField;

// The view gallery's page of the secure password field: a field with its drawn
// keyboard showing, on a chosen layout; optionally with a finger resting on a key
// so its balloon shows.
class PasswordFieldDemoPage : public pf::ViewController {
    Q_OBJECT
public:
    struct Setup {
        int keyboardType = 0;
        bool tipBar = false;
        int heldKey = -1; // a key under a resting finger; -1 for none
    };
    explicit PasswordFieldDemoPage(const Setup& setup, QObject* parent = nullptr);

    PasswordTextField* field() const { return field_; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    Setup setup_;
    PasswordTextField* field_ = nullptr;
};

} // namespace kb
