#pragma once
#include <QPointer>
#include "CollectionReusableView.h"

#include "Label.h"

// The heading of a section of the smart-living page.
class HeaderView : public pf::CollectionReusableView {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "HeaderView";

    explicit HeaderView(QWidget* parent = nullptr);
    pf::Label* titleLabel() const { return titleLabel_; }

protected:
    void layoutSubviews() override;

private:
    QPointer<pf::Label> titleLabel_;
};
