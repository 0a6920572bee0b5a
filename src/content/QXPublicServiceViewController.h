#pragma once
#include "QXElectricNewsViewController.h"

// The public-service page of the mobile web site. It keeps the address the hub hands
// it but always loads its own.
class QXPublicServiceViewController : public QXElectricNewsViewController {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXPublicServiceViewController";

    explicit QXPublicServiceViewController(QObject* parent = nullptr);

protected:
    QUrl startAddress() const override;
};
