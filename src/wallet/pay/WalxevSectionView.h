#pragma once
#include <functional>
#include "View.h"

namespace pf {
class Button;
class ImageView;
class Label;
} // namespace pf

// The header of the quick-pay section: a check button (disabled until the screen enables
// it for a chosen card), the icon and caption "快捷卡支付", the chosen card's tail and the
// pull-down arrow. A tap anywhere on it calls `tapAction`. It is always screen-wide and
// 50 high, whatever frame it is given.
class WalxevSectionView : public pf::View {
    Q_OBJECT
public:
    static constexpr double kHeight = 50;
    WalxevSectionView(const QRectF& frame, std::function<void(pf::Button*)> btnAction, std::function<void()> tapAction,
                      QObject* target, QWidget* parent = nullptr);

    pf::Button* fontSelectedBtn = nullptr;
    pf::Label* bankTailNumberLabel = nullptr;
    pf::ImageView* arrowsImageVIew = nullptr;
};
