#pragma once
#include <QPainterPath>
#include "MapAnnotationView.h"

class BusPointCell;

// The call-out bubble of the selected outlet marker: a white rounded rectangle with a
// small arrow at the middle of its bottom edge, lifted above its point, holding the
// outlet's BusPointCell.
class CallOutAnnotationView : public qxmap::MapAnnotationView {
    Q_OBJECT
public:
    CallOutAnnotationView(std::shared_ptr<qxmap::MapAnnotation> annotation, const QString& reuseIdentifier,
                          QWidget* parent = nullptr);
    pf::View* contentView() const { return contentView_; }
    BusPointCell* busInfoView() const { return busInfoView_; }
    void setBusInfoView(BusPointCell* cell);

    static QPainterPath getDrawPath(const QRectF& bounds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    pf::View* contentView_;
    BusPointCell* busInfoView_ = nullptr;
};
