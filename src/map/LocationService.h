#pragma once
#include <QObject>
#include <optional>
#include "DelegatePtr.h"
#include "GeoCoordinate.h"
#include "LocationDelegate.h"

class QGeoPositionInfoSource;

namespace qxmap {

// The user's position while started. Sources, first that applies:
//   1. the strings-table entry kFixedPosition ("latitude,longitude"): one fix right after
//      start (a deployment without a position source, scripted runs, tests);
//   2. the strings-table entry kNmeaFile: an NMEA log replayed (Qt Positioning);
//   3. the machine's own position source (Qt Positioning), when it has one.
// Without any, start() reports didFailToLocate. Fixes arrive on the main thread.
//
//   auto* location = new qxmap::LocationService(this);
//   location->setDelegate(this);   // not owned
//   location->start();             // didUpdateLocation(fix) ..., until stop()
class LocationService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kFixedPosition = "map.location.fixed";
    static constexpr const char* kNmeaFile = "map.location.nmea";

    explicit LocationService(QObject* parent = nullptr);
    ~LocationService() override;

    void setDelegate(LocationDelegate* delegate) { delegate_ = delegate; }
    void start();
    void stop();
    bool isRunning() const { return running_; }
    std::optional<GeoCoordinate> lastFix() const { return last_; }

    // "30.59,114.30" -> the position; nothing when the text is not two numbers in range.
    static std::optional<GeoCoordinate> parsePosition(const QString& text);

private:
    void deliver(const GeoCoordinate& fix);
    void fail(const QString& reason);
    QGeoPositionInfoSource* systemSource();

    pf::DelegatePtr<LocationDelegate> delegate_;
    QGeoPositionInfoSource* source_ = nullptr; // owned as a child
    bool running_ = false;
    std::optional<GeoCoordinate> last_;
};

} // namespace qxmap
