#pragma once
#include "QXBaseTabItemViewController.h"

// The smart meter's emergency function: a fixed text under the base page's header.
// Kept by the hub.
class QXMeterIntroduceViewController : public QXBaseTabItemViewController {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXMeterIntroduceViewController";
    static const QString kTitle;
    static const QString kText;

    explicit QXMeterIntroduceViewController(QObject* parent = nullptr);
    void leftButtonClick(pf::Button* sender) override;

protected:
    void viewDidLoad() override;
};
