#pragma once
#include <QList>
#include "TableViewCell.h"

namespace pf {
class Label;
}

// A table row of equally wide, centred text columns (the tables of the consumption and bill
// pages); a header row shows the column titles in the edition's green.
class ColumnsCell : public pf::TableViewCell {
    Q_OBJECT
public:
    // `weights` share the width out (equal columns when empty).
    ColumnsCell(const QString& reuseIdentifier, const QStringList& names, const QList<double>& weights = {});

    pf::Label* column(int i) const { return columns_.value(i); }
    // The header look: the titles in #4b9877.
    void showHeader(const QStringList& titles);
    // The row look: the texts in #333333.
    void showTexts(const QStringList& texts);
    // A decimal text with two places, rounded half up on its decimal digits (DecimalText).
    static QString twoPlaces(const QString& text);

protected:
    void layoutSubviews() override;

private:
    QList<pf::Label*> columns_;
    QList<double> weights_;
};
