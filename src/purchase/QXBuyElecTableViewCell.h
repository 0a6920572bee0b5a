#pragma once
#include "QXUserConsRela.h"
#include "TableViewCell.h"

namespace pf { class Label; }

// A customer row of the purchase screen: number, name and whether and how the customer
// can buy online (by PREPAYMODE and REQUESTSATES). `cheight` is the height the row needs.
class QXBuyElecTableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "gSimpleTableIdentifier";

    explicit QXBuyElecTableViewCell(QWidget* parent = nullptr);

    void setUser(const QXUserConsRela& user);
    const QXUserConsRela& user() const { return user_; }
    double cheight() const { return cheight_; }

    static QString supportText(const QString& prepayMode, const QString& requestStates);

private:
    pf::Label* makeLabel(const char* name, const QColor& color);

    QXUserConsRela user_;
    double cheight_ = 80;
    pf::Label* lb_consno_;
    pf::Label* lb_consname_;
    pf::Label* lb_conssupport_;
};
