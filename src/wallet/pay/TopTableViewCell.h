#pragma once
#include "TableViewCell.h"

namespace pf { class Label; }

// The order header of the pay tables: the wallet's name over its background picture, the
// order amount, the merchant and the merchant order number. The screen sets the texts of
// MoneyAmount ("<yuan>元") and OrderNum with setAmount() and setOrderNumber().
class TopTableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr double kHeight = 165;
    TopTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::Label* MoneyAmount = nullptr;
    pf::Label* OrderNum = nullptr;

    void setAmount(const QString& text);
    void setOrderNumber(const QString& text);
    // "澜电通" for the application's own channel (flag exactly "ldt"), else "澜商城".
    static QString merchantName();

private:
    void createUI();
};
