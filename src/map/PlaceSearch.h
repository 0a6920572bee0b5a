#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include "GeoCoordinate.h"

namespace qxmap {

struct PlaceResult {
    QString name;
    QString address;
    GeoCoordinate location;
};

// Places by keyword inside a named region of the offline catalogue (the province or one
// of its cities), against a Nominatim-style service ("search?q=...&format=jsonv2") at the
// strings-table entry kAddress. At most kPageCapacity places a page, only places inside the
// region's box. The listener hears each search's outcome once.
class PlaceSearch : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kAddress = "http://geocode.map.example/";
    static constexpr int kPageCapacity = 10;
    enum Error { NoError = 0, Ambiguous = 1, NotFound = 2, NetworkError = 3 };
    using Listener = std::function<void(const QList<PlaceResult>& places, int error)>;

    explicit PlaceSearch(QObject* parent = nullptr);
    void setListener(Listener listener) { listener_ = std::move(listener); }

    // False (and nothing sent) for an empty keyword, an unknown region or a negative page.
    bool poiSearchInCity(const QString& city, const QString& keyword, int pageIndex);

    // The places of a reply, clipped to the box and the page; nothing for a malformed reply.
    static std::optional<QList<PlaceResult>> parse(const QByteArray& body, const GeoBox& box, int pageIndex);

private:
    Listener listener_;
    quint64 generation_ = 0;
};

} // namespace qxmap
