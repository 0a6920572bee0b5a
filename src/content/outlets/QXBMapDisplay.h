#pragma once
#include <optional>
#include "MapAnnotation.h"
#include "QXSaleNetwork.h"

// The marker of an outlet or of a place found by the place search. Keys of 0 or more
// are outlets at that index of the page's list; negative keys outlets of category "-1"
// (the complement of their index) and places (-1 - result number).
class QXBMapDisplay : public qxmap::MapAnnotation {
public:
    qxmap::GeoCoordinate coordinate() const override { return coordinate_; }
    void setCoordinate(const qxmap::GeoCoordinate& c) { coordinate_ = c; }
    QString title() const override { return title_; }
    void setTitle(const QString& t) { title_ = t; }
    QString subtitle() const override { return subtitle_; }
    void setSubtitle(const QString& s) { subtitle_ = s; }
    std::optional<QString> hour() const { return hour_; }
    void setHour(const QString& h) { hour_ = h; }
    int keyid() const { return keyid_; }
    void setKeyid(int k) { keyid_ = k; }
    // The outlet shown (a copy: the marker outlives the search that made it); none for places.
    const std::optional<QXSaleNetwork>& pointInfo() const { return pointInfo_; }
    void setPointInfo(const QXSaleNetwork& outlet) { pointInfo_ = outlet; }

private:
    qxmap::GeoCoordinate coordinate_;
    QString title_, subtitle_;
    std::optional<QString> hour_;
    int keyid_ = 0;
    std::optional<QXSaleNetwork> pointInfo_;
};
