/*
 * Makes one centred label per name in the content view and, on each layout, gives them widths in
 * proportion to their weights. showHeader and showTexts fill them in order; an absent text leaves
 * its column empty.
 */
#include "ColumnsCell.h"
#include "Color.h"
#include "DecimalText.h"
#include "Font.h"
#include "Label.h"
#include "ViewFrame.h"

ColumnsCell::ColumnsCell(const QString& reuseIdentifier, const QStringList& names, const QList<double>& weights)
    : pf::TableViewCell(Style::Default, reuseIdentifier), weights_(weights) {
    while (weights_.size() < names.size()) weights_.append(1);
    setSelectionStyle(SelectionStyle::None);
    for (const QString& name : names) {
        auto* label = new pf::Label(contentView());
        label->setObjectName(name);
        label->setFont(pf::systemFont(11));
        label->setTextAlignment(Qt::AlignHCenter);
        columns_.append(label);
    }
}

void ColumnsCell::showHeader(const QStringList& titles) {
    for (int i = 0; i < columns_.size(); ++i) {
        columns_.at(i)->setText(titles.value(i));
        columns_.at(i)->setTextColor(pf::Color::colorWithHexString("4b9877"));
    }
}

void ColumnsCell::showTexts(const QStringList& texts) {
    for (int i = 0; i < columns_.size(); ++i) {
        columns_.at(i)->setText(texts.value(i));
        columns_.at(i)->setTextColor(pf::Color::colorWithHexString("333333"));
    }
}

void ColumnsCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    double total = 0;
    for (int i = 0; i < columns_.size(); ++i) total += weights_.at(i);
    // E.g. weights 0.8, 0.8, 1.2, 1.2, 1.2 sum to 5.2. On a 520-wide cell the unit is 100, and the
    // columns are 80, 80, 120, 120 and 120 wide. A zero total gives every column zero width.
    const double unit = total > 0 ? pf::width(contentView()) / total : 0;
    const double h = pf::height(contentView());
    double x = 0;
    for (int i = 0; i < columns_.size(); ++i) {
        pf::setFrame(columns_.at(i), x, 0, weights_.at(i) * unit, h);
        x += weights_.at(i) * unit;
    }
}

QString ColumnsCell::twoPlaces(const QString& text) { return DecimalText::twoPlaces(text); }
