#pragma once
#include <QList>
#include <QObject>
#include <QString>

namespace sd {

class ServiceDouble;
struct Request;
struct Reply;

// The open map services the application uses, near the demo outlets:
// - tiles "/map/tiles/{z}/{x}/{y}.png": generated 256 x 256 pictures, a grid with the
//   tile's numbers and its north-west corner's coordinates;
// - a Nominatim-style interface "/map/geocode/search" and "/map/geocode/reverse"
//   (format=jsonv2) over a small list of places;
// - an OSRM-style route service "/map/route/route/v1/foot/lon,lat;lon,lat": an L-shaped
//   walk (north-south first, then east-west) with depart, turn and arrive steps.
class MapService : public QObject {
    Q_OBJECT
public:
    struct Place { QString name; QString address; double lat; double lon; };
    enum class Fault { None, ServerError, Malformed, NoAnswer };

    explicit MapService(ServiceDouble& service);

    QList<Place> places;
    Fault tileFault = Fault::None;
    Fault geocodeFault = Fault::None;
    Fault routeFault = Fault::None;
    double longestRouteMetres = 50000; // beyond it: "NoRoute"

    static QByteArray tilePng(int z, int x, int y);

private:
    Reply tile(const Request& r) const;
    Reply search(const Request& r) const;
    Reply reverse(const Request& r) const;
    Reply route(const Request& r) const;
};

MapService* installMapService(ServiceDouble& service);

} // namespace sd
