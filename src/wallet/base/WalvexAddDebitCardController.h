#pragma once
#include "WalvexAddCardController.h"

// The debit-card form: binds a debit card of the chosen bank, or pays the order with it.
// The identity number starts as the signed-in user's; a text longer than a field's limit
// is cut to it.
class WalvexAddDebitCardController : public WalvexAddCardController {
    Q_OBJECT
public:
    explicit WalvexAddDebitCardController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
    bool allowEdit(pf::TextField*, int, int, const QString&) const override { return true; }

private:
    void cutToLimit(pf::TextField* field, int limit);
};
