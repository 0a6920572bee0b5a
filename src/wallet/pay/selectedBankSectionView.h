#pragma once
#include <functional>
#include "View.h"

namespace pf {
class Button;
class ImageView;
class Label;
} // namespace pf

// The quick-pay header of the unified pay screen: the layout of the balance row with the
// caption "澜钱包快捷支付", an empty tail and a choice button that stays disabled until the
// screen marks a chosen card. A tap anywhere on it calls `tapAction`.
class selectedBankSectionView : public pf::View {
    Q_OBJECT
public:
    static constexpr double kHeight = 50;
    selectedBankSectionView(const QRectF& frame, QObject* target, std::function<void()> tapAction,
                            std::function<void(pf::Button*)> btnAction, int btnTag, QWidget* parent = nullptr);

    pf::ImageView* bankImageView = nullptr;
    pf::Button* statusBtn = nullptr;
    pf::Label* mainLabel = nullptr;
    pf::Label* tailBankNum = nullptr;
};
