#pragma once
#include <functional>
#include "TableViewCell.h"

namespace pf {
class Button;
class ImageView;
class Label;
} // namespace pf

// The balance row of the wallet pay screen: check button, icon, caption and amount
// (tag -30, where the screen finds it again when a new balance arrives).
class OthersTableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kAmountTag = -30;
    static constexpr int kCaptionTag = -40;
    OthersTableViewCell(Style style, const QString& reuseIdentifier, std::function<void(pf::Button*)> action,
                        QObject* target, QWidget* parent = nullptr);

    pf::Button* selectedBtn = nullptr;
    pf::ImageView* logoImageView = nullptr;
    pf::Label* middleLabel = nullptr;
    pf::Label* tailLabel = nullptr;
};
