#pragma once
#include "TableViewCell.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

// A row of an enterprise menu: an icon and a title.
class MineCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "MineCell";
    explicit MineCell(const QString& reuseIdentifier = QString::fromLatin1(kReuseIdentifier));

    pf::ImageView* imageV() const { return imageV_; }
    pf::Label* label() const { return label_; }
    void show(const QString& image, const QString& title);

private:
    pf::ImageView* imageV_;
    pf::Label* label_;
};
