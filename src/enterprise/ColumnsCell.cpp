#include "ColumnsCell.h"
#include "Color.h"
#include "Font.h"
#include "Label.h"
#include "ViewFrame.h"

ColumnsCell::ColumnsCell(const QString& reuseIdentifier, const QStringList& names)
    : pf::TableViewCell(Style::Default, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    for (const QString& name : names) {
        auto* label = new pf::Label(contentView());
        label->setObjectName(name);
        label->setFont(pf::systemFont(12));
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
    const double w = pf::width(contentView()) / qMax<qsizetype>(1, columns_.size());
    const double h = pf::height(contentView());
    for (int i = 0; i < columns_.size(); ++i) pf::setFrame(columns_.at(i), i * w, 0, w, h);
}

QString ColumnsCell::twoPlaces(const QString& text) { return QString::asprintf("%.2f", text.toDouble()); }
