#pragma once
#include <functional>
#include "View.h"

namespace pf {
class Button;
class ImageView;
class Label;
} // namespace pf

// The header of the debit-card ("储蓄卡") or credit-card section (any other text) of the
// card pay screen: the choice button (marked only while selected), the card picture, the
// title, the chosen card's tail and the fold arrow, above a thin rule.
class showBankView : public pf::View {
    Q_OBJECT
public:
    static constexpr double kHeight = 50;
    showBankView(const QRectF& frame, const QString& targetStr, QObject* target, std::function<void(pf::Button*)> action,
                 int btnTag, QWidget* parent = nullptr);

    pf::Button* fontSelectedBtn = nullptr;
    pf::Label* bankTailNumberLabel = nullptr;
    pf::ImageView* arrowsImageVIew = nullptr;

    bool isDebit() const { return debit_; }
    // Turns the fold arrow by half a turn from where it stands.
    void turnArrow();
    bool isArrowTurned() const { return turned_; }

private:
    void createUI(const QString& picture, const QString& title, QObject* target,
                  std::function<void(pf::Button*)> action, int btnTag);

    bool debit_ = false;
    bool turned_ = false;
};
