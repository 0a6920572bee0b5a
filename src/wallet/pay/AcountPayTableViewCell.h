#pragma once
#include <functional>
#include "TableViewCell.h"

namespace pf {
class Button;
class ImageView;
class Label;
} // namespace pf

// The balance row of the unified pay screen: icon, caption, the amount (tag -30, where the
// screen finds it again when a new balance arrives) and the round choice button, which
// sends `action` with itself.
class AcountPayTableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kAmountTag = -30;
    static constexpr int kCaptionTag = -40;
    AcountPayTableViewCell(Style style, const QString& reuseIdentifier, QObject* target,
                           std::function<void(pf::Button*)> action, int btnTag, QWidget* parent = nullptr);

    pf::ImageView* bankImageView = nullptr;
    pf::Button* AcountStatusBtn = nullptr;
    pf::Label* mainLabel = nullptr;
    pf::Label* tailBankNum = nullptr;
};
