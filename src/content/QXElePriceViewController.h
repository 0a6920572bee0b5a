#pragma once
#include <QPointer>
#include "View.h"
#include "ViewController.h"

// The tariff page: the residential tariff's tiers and periods as a fixed text. Kept by
// the hub.
class QXElePriceViewController : public pf::ViewController {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXElePriceViewController";
    static const QString kTitle;
    static const QString kText;

    explicit QXElePriceViewController(QObject* parent = nullptr);
    void backToMain();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QPointer<pf::View> backpanel_;
};
