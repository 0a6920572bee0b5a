#pragma once
#include "View.h"

namespace pf {
class Button;
class ImageView;
class Label;
} // namespace pf

// One bound card inside a card row of the mixed pay screen: logo, bank, card tail and the
// tap area. A left swipe slides it 60 points aside (uncovering what lies behind it) or back;
// a right swipe only slides it back.
class WalvexBankCellView : public pf::View {
    Q_OBJECT
public:
    explicit WalvexBankCellView(const QRectF& frame, QWidget* parent = nullptr);

    pf::ImageView* bankLogo = nullptr;
    pf::Label* bankName = nullptr;
    pf::Label* cardNo = nullptr;
    pf::Button* clickBtn = nullptr;
    pf::Button* deleBtn = nullptr;
    bool LeftFrist = false;

    void swipLeftClick();
    void swipRightClick();

private:
    void slide(double dx);
};
