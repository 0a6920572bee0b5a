#pragma once
#include "TableViewCell.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

// A quick-pay card row: the bank's logo and the card number.
class WalvexQuickPayItemCell : public pf::TableViewCell {
    Q_OBJECT
public:
    WalvexQuickPayItemCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::ImageView* bankLogo = nullptr;
    pf::Label* cardNo = nullptr;
};
