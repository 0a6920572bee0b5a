#pragma once
#include "TableViewCell.h"

namespace pf { class TextField; }

// A pay-password row: one plain text field.
class WalvexPayPwdCell : public pf::TableViewCell {
    Q_OBJECT
public:
    WalvexPayPwdCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::TextField* payPwd = nullptr;
};
