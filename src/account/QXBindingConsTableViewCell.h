#pragma once
#include "TableViewCell.h"

class QXUserConsRela;
namespace pf {
class Button;
class ImageView;
class Label;
} // namespace pf

// The row of one bound customer number: the customer's city in brackets before the
// number, the customer's name (wrapped), the supply organisation, and the state of
// online purchase with, when an application may be made, the apply button "申请".
// setUser() lays the row out for a record and leaves the height it needs in cheight().
// The cell keeps the texts it shows, not the record.
class QXBindingConsTableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    QXBindingConsTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    void setUser(const QXUserConsRela& user);

    double cheight() const { return cheight_; }
    pf::Button* ApplyNetBuyElec() const { return ApplyNetBuyElec_; }
    // Set by the layout when the record's state allows an application; never cleared.
    bool isNeedAddApplyButton() const { return isNeedAddApplyButton_; }

    double heightThatFits(double width) const override;

    // The online-purchase state of a record: its text, its colour and whether the
    // customer may apply.
    struct NetBuyState {
        QString text;
        QColor color;
        bool canApply = false;
    };
    static NetBuyState netBuyState(const QString& PREPAYMODE, const QString& REQUESTSATES);

private:
    void initSubView();
    pf::Label* makeLabel(const char* name);

    double cheight_ = 0;
    bool isNeedAddApplyButton_ = false;
    pf::ImageView* img_headerimage_ = nullptr;
    pf::Label* lb_consno_ = nullptr;
    pf::Label* lb_consname_ = nullptr;
    pf::Label* lb_orgname_ = nullptr;
    pf::Label* lb_netbyeletext_ = nullptr;
    pf::Label* lb_support_ = nullptr;
    pf::Button* ApplyNetBuyElec_ = nullptr;
};
