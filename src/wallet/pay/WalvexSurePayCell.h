#pragma once
#include "TableViewCell.h"

namespace pf { class Button; }

// The confirm bar of the mixed pay screen; the screen takes its button's touches away so
// that a tap selects the row.
class WalvexSurePayCell : public pf::TableViewCell {
    Q_OBJECT
public:
    WalvexSurePayCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::Button* surePay = nullptr;
};
