#pragma once
#include "WalvexAddCardController.h"

// The debit-card form: binds a debit card of the chosen bank, or pays the order with it.
// The identity number starts as the signed-in user's.
class WalvexAddDebitCardController : public WalvexAddCardController {
    Q_OBJECT
public:
    explicit WalvexAddDebitCardController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
