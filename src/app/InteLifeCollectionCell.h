#pragma once
#include <QPointer>
#include "CollectionViewCell.h"

#include "ImageView.h"
#include "Label.h"

// A link of the smart-living page: its picture above its caption. Selected, it shows a
// light grey background.
class InteLifeCollectionCell : public pf::CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "InteLifeCollectionCell";

    explicit InteLifeCollectionCell(QWidget* parent = nullptr);

    pf::ImageView* imageView() const { return imageView_; }
    pf::Label* label() const { return label_; }
    // The selected background (made anew, as when the cell is loaded).
    void awakeFromNib();

protected:
    void layoutSubviews() override;

private:
    QPointer<pf::ImageView> imageView_;
    QPointer<pf::Label> label_;
};
