#pragma once
#include <QPointer>
#include "WalvexAddCardController.h"

#include "MMYYAlertView.h"

// The credit-card form: the debit form with the CVN2 and the validity (typed MMYY, sent
// YYMM, explained by its dialog). A code is sent only for a validity with a real month.
class WalvexAddCreditCardController : public WalvexAddCardController {
    Q_OBJECT
public:
    explicit WalvexAddCreditCardController(QObject* parent = nullptr);

    // The validity dialog over a dimmed screen; shown again, it replaces the one shown.
    void alertBtnClick();
    void knowBtnClick();
    MMYYAlertView* validityDialog() const { return MMYYAlert_; }

protected:
    void addValidityRows(double& top) override;
    QString submitCheck() const override;
    QString codeCheck() const override;
    int lengthLimit(const pf::TextField* field) const override;
    QString validityText() const override { return textOf(date); }
    QString cvn2Text() const override { return textOf(cvn2); }

private:
    QPointer<pf::TextField> cvn2;
    QPointer<pf::TextField> date;
    QPointer<MMYYAlertView> MMYYAlert_;
    QPointer<pf::View> BGView_;
};
