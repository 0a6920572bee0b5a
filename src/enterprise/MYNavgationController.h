#pragma once
#include "NavigationController.h"

// The enterprise edition's navigation container: an opaque bar in the edition's green
// without hairline, white items and titles, and back buttons that show only their arrow.
class MYNavgationController : public pf::NavigationController {
    Q_OBJECT
public:
    static constexpr const char* kBarColor = "#4b9877";

    explicit MYNavgationController(pf::ViewController* root, QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
