/*
 * Holds a map annotation's coordinate, title, subtitle and a numeric key in plain fields, giving
 * the first three to the map through the MapAnnotation overrides.
 */
#pragma once
#include <QString>
#include "MapAnnotation.h"

// A position shown on a map (the fault form keeps the phone's located position in one).
class QXDisplayMap : public qxmap::MapAnnotation {
public:
    QXDisplayMap() = default;
    explicit QXDisplayMap(const qxmap::GeoCoordinate& coordinate) : coordinate_(coordinate) {}

    qxmap::GeoCoordinate coordinate() const override { return coordinate_; }
    void setCoordinate(const qxmap::GeoCoordinate& coordinate) { coordinate_ = coordinate; }
    QString title() const override { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    QString subtitle() const override { return subtitle_; }
    void setSubtitle(const QString& subtitle) { subtitle_ = subtitle; }
    qint32 keyid() const { return keyid_; }
    void setKeyid(qint32 keyid) { keyid_ = keyid; }

private:
    qxmap::GeoCoordinate coordinate_;
    QString title_, subtitle_;
    // Zero until setKeyid is called; nothing here reads it but its getter.
    qint32 keyid_ = 0;
};
