#pragma once
#include <memory>
#include <optional>
#include "MapPolyline.h"

namespace qxmap {

class MapAnnotation;
class MapAnnotationView;
class MapView;

// Listener of a map view. viewForAnnotation returns a view for the annotation (new, or
// taken from dequeueReusableAnnotationView) or null for the map's plain marker.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    virtual MapAnnotationView* viewForAnnotation(MapView* map, const std::shared_ptr<MapAnnotation>& annotation) = 0;
    virtual void didSelectAnnotationView(MapView*, MapAnnotationView*) {}
    virtual void didDeselectAnnotationView(MapView*, MapAnnotationView*) {}
    virtual std::optional<PolylineStyle> styleForOverlay(MapView*, const MapPolyline&) { return std::nullopt; }
    // The title bubble of a selected view was tapped.
    virtual void annotationViewForBubbleTapped(MapView*, MapAnnotationView*) {}
    virtual void regionDidChange(MapView*) {}
};

} // namespace qxmap
