#pragma once
#include "TableViewCell.h"

namespace pf {
class Button;
class ImageView;
class Label;
} // namespace pf

// The layout the debit and credit pay-method header rows share: a check button, the title
// and an arrow that points up (open) or down.
class WalvexQuickKindPayCell : public pf::TableViewCell {
    Q_OBJECT
public:
    pf::Button* btnSelect = nullptr;
    pf::ImageView* arrowImageView = nullptr;

    void changeArrowWithUp(bool up);

protected:
    WalvexQuickKindPayCell(Style style, const QString& reuseIdentifier, double buttonX, QWidget* parent);
    pf::Label* title_ = nullptr;
};
