#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>
#include "DelegatePtr.h"
#include "OfflineMapDelegate.h"
#include "OfflineRegion.h"
#include "TileKey.h"

namespace qxmap {

class MBTilesFile;

// Update information of one offline region.
struct OfflineUpdateInfo {
    int cityID = 0;
    QString cityName;
    int ratio = 0;      // completion in percent (100 only when every tile is stored)
    int tilesStored = 0;
    int tilesTotal = 0;
};

// The province's maps for use without network: the tiles of a region's box at zoom
// levels minZoom..maxZoom are fetched from the tile server one after the other (four at a
// time) into the MBTiles file storePath(), which the map views read before the network.
// The listener hears TypeDownloadUpdate with the city's identifier as the ratio changes, and
// TypeStoreDamaged (state 0) when the store was found damaged as it was first opened (at the
// first count or download), or a folder on its way from the home was no folder of its own (a
// link, whatever it leads to): that was kept aside, and what is counted and downloaded goes into
// a new store in new folders of the home.
class OfflineMapService : public QObject {
    Q_OBJECT
public:
    enum { TypeDownloadUpdate = 0, TypeStoreDamaged = 1 };
    static constexpr int kParallel = 4;

    // The zoom levels stored: the strings-table entry kZoomLevels ("9-13") unless given.
    static constexpr const char* kZoomLevels = "map.offline.zooms";
    explicit OfflineMapService(QObject* parent = nullptr);
    OfflineMapService(QObject* parent, int minZoom, int maxZoom);
    ~OfflineMapService() override;

    void setDelegate(OfflineMapDelegate* delegate) { delegate_ = delegate; }
    // The records of that name (the province or a city), each with its child cities.
    QList<OfflineRegion> searchCity(const QString& name) const;
    // Counted in the store, which the first count opens (and makes when missing).
    std::optional<OfflineUpdateInfo> getUpdateInfo(int cityID);
    // Starts fetching the region's missing tiles; false for an unknown region or when the
    // store cannot be written. A region already downloading is not started twice.
    bool start(int cityID);
    bool isDownloading() const { return !queue_.isEmpty() || running_ > 0; }

    // <documents>/OfflineMaps/province.mbtiles
    static QString storePath();

private:
    struct Progress {
        int stored = 0;
        int total = 0;
        int ratio() const { return total ? stored * 100 / total : 100; }
    };
    QList<TileKey> tilesOf(const OfflineRegion& region) const;
    Progress& progressOf(const OfflineRegion& region);
    bool openStore();
    bool keepStoreAside();
    qint64 maxStoreBytes() const;
    void pump();
    void arrived(int cityID, const TileKey& key, bool ok, const QByteArray& body);

    int minZoom_, maxZoom_;
    pf::DelegatePtr<OfflineMapDelegate> delegate_;
    std::unique_ptr<MBTilesFile> store_;
    QHash<int, Progress> progress_;
    QList<QPair<int, TileKey>> queue_;
    int running_ = 0;
};

} // namespace qxmap
