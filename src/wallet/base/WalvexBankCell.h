#pragma once
#include "TableViewCell.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

// A bank of the older bank list: its logo and its name, with a disclosure mark.
class WalvexBankCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr double kHeight = 50;

    WalvexBankCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::ImageView* bankLogo = nullptr;
    pf::Label* bankName = nullptr;
};
