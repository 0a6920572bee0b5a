#pragma once
#include <QPointer>
#include "ViewController.h"

// The service-application menu: the customer's own applications, or the application for
// online purchase. Kept by the navigation hub ("id_QXBusinessListViewController").
class QXBusinessListViewController : public pf::ViewController {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXBusinessListViewController";
    explicit QXBusinessListViewController(QObject* parent = nullptr);

    void backToPre();
    void jumptoBussinessApply();
    void jumpToNetBuyElec();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void go(const char* identifier, const char* from);
    QPointer<QWidget> view_backview_;
};
