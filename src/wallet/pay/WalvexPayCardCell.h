#pragma once
#include <functional>
#include "TableViewCell.h"

class QuickBankModel;
class WalvexCardRecord;

namespace pf {
class Button;
class ImageView;
class Label;
class View;
} // namespace pf

// A bound card of the wallet pay screen: the bank's logo, "<bank>   ( <tail> )", the
// card kind, and a grey cover (topView) over a card that must be bound again. Swiping it
// left shows "删除", which calls the delete action; swiping right hides it again.
class WalvexPayCardCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr double kHeight = 50;
    WalvexPayCardCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::ImageView* BankLogo = nullptr;
    pf::Label* bankNum = nullptr;
    pf::Label* bankType = nullptr;
    pf::View* topView = nullptr;

    // The card's bank logo and "<bank>   ( <tail> )"; its kind is left as it is.
    void showCard(const WalvexCardRecord& card);
    // The same with the card's kind, and the cover while it must be bound again.
    void showQuickCard(const QuickBankModel& card);
    void setDeleteAction(QObject* context, std::function<void(WalvexPayCardCell*)> action);
    void showDeleteButton(bool shown);
    bool isDeleteButtonShown() const;
    void prepareForReuse() override;

private:
    pf::Button* delete_ = nullptr;
    std::function<void(WalvexPayCardCell*)> action_;
};
