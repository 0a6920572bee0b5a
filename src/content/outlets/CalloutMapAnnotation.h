#pragma once
#include <optional>
#include "MapAnnotation.h"
#include "QXSaleNetwork.h"

// The annotation that carries the call-out of the selected marker: its position, outlet
// and key are the marker's.
class CalloutMapAnnotation : public qxmap::MapAnnotation {
public:
    CalloutMapAnnotation(double latitude, double longitude) : latitude_(latitude), longitude_(longitude) {}
    qxmap::GeoCoordinate coordinate() const override { return {latitude_, longitude_}; }
    double latitude() const { return latitude_; }
    double longitude() const { return longitude_; }
    const std::optional<QXSaleNetwork>& locationInfo() const { return locationInfo_; }
    void setLocationInfo(const std::optional<QXSaleNetwork>& outlet) { locationInfo_ = outlet; }
    int keyid() const { return keyid_; }
    void setKeyid(int k) { keyid_ = k; }

private:
    double latitude_, longitude_;
    std::optional<QXSaleNetwork> locationInfo_;
    int keyid_ = 0;
};
