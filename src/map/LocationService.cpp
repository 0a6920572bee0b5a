/*
 * Turns whichever position source applies into fixes for the delegate. start picks a fixed
 * strings-table position if there is one, otherwise an NMEA replay or the system source, and stop
 * pauses it. Every fix passes through deliver and every failure through fail, and both forward to
 * the delegate. deliver drops fixes once running_ is false and keeps the latest one for lastFix.
 */
#include "LocationService.h"
#include <QFile>
#include <QStringList>
#include "Clock.h"
#include "Strings.h"
#ifdef QX_HAVE_POSITIONING
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#endif

namespace qxmap {

LocationService::LocationService(QObject* parent) : QObject(parent) {}

LocationService::~LocationService() = default;

std::optional<GeoCoordinate> LocationService::parsePosition(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2) return std::nullopt;
    bool okLat = false, okLon = false;
    const double lat = parts[0].trimmed().toDouble(&okLat), lon = parts[1].trimmed().toDouble(&okLon);
    if (!okLat || !okLon || lat < -90 || lat > 90 || lon < -180 || lon > 180) return std::nullopt;
    return GeoCoordinate{lat, lon};
}

void LocationService::deliver(const GeoCoordinate& fix) {
    if (!running_) return;
    last_ = fix;
    if (delegate_) delegate_->didUpdateLocation(fix);
}

void LocationService::fail(const QString& reason) {
    if (delegate_) delegate_->didFailToLocate(reason);
}

QGeoPositionInfoSource* LocationService::systemSource() {
#ifdef QX_HAVE_POSITIONING
    // The source is built once and reused across start/stop cycles, so the signal connections
    // below are made only once.
    if (source_) return source_;
    const QString nmea = pf::Strings::valueOrEmpty(kNmeaFile);
    if (!nmea.isEmpty() && QFile::exists(nmea)) {
        // SimulationMode replays the log's fixes at the pace of their own timestamps, not all at
        // once.
        auto* replay = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this);
        auto* file = new QFile(nmea, replay);
        if (file->open(QIODevice::ReadOnly)) replay->setDevice(file);
        source_ = replay;
    } else {
        source_ = QGeoPositionInfoSource::createDefaultSource(this);
    }
    if (source_) {
        connect(source_, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
            if (info.coordinate().isValid())
                deliver({info.coordinate().latitude(), info.coordinate().longitude()});
        });
        connect(source_, &QGeoPositionInfoSource::errorOccurred, this,
                [this](QGeoPositionInfoSource::Error) { fail(QStringLiteral("position source failed")); });
    }
    return source_;
#else
    return nullptr;
#endif
}

void LocationService::start() {
    if (running_) return;
    running_ = true;
    if (pf::Strings::contains(kFixedPosition)) {
        const auto fix = parsePosition(pf::Strings::localized(kFixedPosition));
        // The zero-delay shot makes the delegate hear the result after start() returns. A stop()
        // before the shot fires drops the fix, because deliver checks running_, but a failure
        // still reaches the delegate.
        pf::Timer::singleShot(this, 0, [this, fix] {
            if (fix) deliver(*fix);
            else fail(QStringLiteral("fixed position unreadable"));
        });
        return;
    }
#ifdef QX_HAVE_POSITIONING
    if (QGeoPositionInfoSource* s = systemSource()) {
        s->startUpdates();
        return;
    }
#endif
    pf::Timer::singleShot(this, 0, [this] { fail(QStringLiteral("no position source")); });
}

void LocationService::stop() {
    // Clearing running_ makes deliver drop any fix that is still queued from the source or from
    // the fixed-position shot.
    running_ = false;
#ifdef QX_HAVE_POSITIONING
    if (source_) source_->stopUpdates();
#endif
}

} // namespace qxmap
