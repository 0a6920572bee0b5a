#pragma once
#include "QXConsBillDetail.h"
#include "TableViewCell.h"

namespace pf {
class Label;
}

// One line of the bills screen: a bill shows its receivable month and "-amount owed" in
// red, a payment its time ("yyyy-MM-dd HH:mm:ss" for a 14-digit time) and "+amount" in
// green; a line that is neither shows nothing.
class QXConsBill1TableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    QXConsBill1TableViewCell(Style style, const QString& reuseIdentifier);

    void setItem(const QXConsBillDetail& item);
    pf::Label* leftLabel() const { return left_; }
    pf::Label* rightLabel() const { return right_; }
    static QString paymentTime(const QString& chargeDate);
    // "%0.2f" of a decimal text, rounded to the fen without going through a float.
    static QString amount(const QString& yuan);

private:
    pf::Label* left_;
    pf::Label* right_;
};
