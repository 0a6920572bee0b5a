#pragma once
#include <QPixmap>
#include <QPointF>
#include <memory>
#include "MapAnnotation.h"
#include "View.h"

namespace qxmap {

// The view of an annotation: an image (or anything a subclass draws) whose centre sits on
// the annotation's point moved by centerOffset. With canShowCallout the map shows the
// annotation's title in a small bubble above the selected view.
class MapAnnotationView : public pf::View {
    Q_OBJECT
public:
    MapAnnotationView(std::shared_ptr<MapAnnotation> annotation, const QString& reuseIdentifier,
                      QWidget* parent = nullptr);

    std::shared_ptr<MapAnnotation> annotation() const { return annotation_; }
    void setAnnotation(std::shared_ptr<MapAnnotation> annotation) { annotation_ = std::move(annotation); }
    QString reuseIdentifier() const { return reuseIdentifier_; }
    QPixmap image() const { return image_; }
    void setImage(const QPixmap& image);
    QPointF centerOffset() const { return centerOffset_; }
    void setCenterOffset(const QPointF& offset) { centerOffset_ = offset; }
    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool show) { canShowCallout_ = show; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    // A view that is not enabled takes its taps without being selected.
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    bool animatesDrop() const { return animatesDrop_; }
    void setAnimatesDrop(bool drop) { animatesDrop_ = drop; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<MapAnnotation> annotation_;
    QString reuseIdentifier_;
    QPixmap image_;
    QPointF centerOffset_;
    bool canShowCallout_ = false;
    bool selected_ = false;
    bool animatesDrop_ = false;
    bool selectable_ = true;
};

} // namespace qxmap
