#pragma once
#include "TableViewCell.h"

namespace pf {
class ImageView;
class Label;
class View;
} // namespace pf

// The row of a bank or a bound card: the bank's logo, a main text, the card kind at the
// right and a grey cover over the whole row (hidden unless the row is unavailable).
class ShowBankNameTableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr double kHeight = 50;

    ShowBankNameTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::ImageView* BankLogo = nullptr;
    pf::Label* bankNum = nullptr;
    pf::Label* bankType = nullptr;
    pf::View* topView = nullptr;
};
