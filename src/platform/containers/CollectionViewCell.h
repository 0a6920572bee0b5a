#pragma once
#include <QPointer>
#include "CollectionReusableView.h"

namespace pf {

// A cell of a collection view. While selected it shows its selected background view
// (if it has one) under its content.
class CollectionViewCell : public CollectionReusableView {
    Q_OBJECT
public:
    explicit CollectionViewCell(QWidget* parent = nullptr);

    QWidget* selectedBackgroundView() const { return selectedBackground_; }
    // The cell takes the view over; null removes the current one.
    void setSelectedBackgroundView(QWidget* view);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    void prepareForReuse() override { setSelected(false); }

protected:
    void layoutSubviews() override;

private:
    QPointer<QWidget> selectedBackground_;
    bool selected_ = false;
};

} // namespace pf
