/*
 * Declares a view controller that shows service outlets on a map and in a list, and that is also
 * the callback target for network requests, map events, location fixes, offline-map state and its
 * own table. Its lists of outlets (listData_, allData_, queryMapResult_), the selected call-out
 * and the position fix are kept as members and exposed read-only through the accessors. The page
 * hub in QXOutletPages creates it under kIdentifier, and the gallery opener makes it the window's
 * root controller and then calls searchInMap from a single-shot timer. The map view is held
 * through a QPointer, so its loss shows up as null.
 */
#pragma once
#include <QList>
#include <QPointer>
#include <memory>
#include <optional>
#include "LocationDelegate.h"
#include "MapView.h"
#include "MapViewDelegate.h"
#include "OfflineMapDelegate.h"
#include "OfflineRegion.h"
#include "QXQxPropConfig.h"
#include "QXRequestDelegate.h"
#include "QXSaleNetwork.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"
#include "WalkingRoute.h"

class CalloutMapAnnotation;
class QXBMapDisplay;
class QXContetnManageDAO;
class QXNetPoint2Dao;
class QXNetRequest;
namespace pf { class Button; class TableView; class TextField; }
namespace qxmap {
class LocationService;
class MapView;
class OfflineMapService;
class PlaceSearch;
class WalkingRouteSearch;
struct PlaceResult;
}

// The service outlets around the user (or around where the map was moved) as markers and
// as a list, searchable by keyword; the call-out of a marker plans a walking route; the
// outlet data is updated when a newer version is known; places of the province can be
// searched and the province's maps downloaded for use offline.
class QXNetPoint2ViewController : public pf::ViewController,
                                  public QXRequestDelegate,
                                  public qxmap::MapViewDelegate,
                                  public qxmap::LocationDelegate,
                                  public qxmap::OfflineMapDelegate,
                                  public pf::TableViewDataSource,
                                  public pf::TableViewDelegate {
    Q_OBJECT
public:
    // The page hub registers this controller under this exact string, so changing it changes the
    // key that other pages must use to open it.
    static constexpr const char* kIdentifier = "id_QXNetPoint2ViewController";
    // The path ends in "version=", so a version value has to be appended before the request is
    // made.
    static constexpr const char* kUpdatePath = "contentmanage/updatecontentsingle?ctype=netpoint&version=";
    static constexpr int kSearchRadius = 10000;
    static constexpr double kSearchDelay = 0.4;
    static constexpr int kOfferTag = 95557;
    // Said once when the offline maps on the phone were found damaged (kept aside; the download starts anew).
    static constexpr const char* kOfflineMapDamaged = "离线地图已损坏，将重新下载";
    static const qxmap::GeoCoordinate kStartPoint; // in the provincial capital

    explicit QXNetPoint2ViewController(QObject* parent = nullptr);
    ~QXNetPoint2ViewController() override;

    bool isQiyePush() const { return isQiyePush_; }
    void setIsQiyePush(bool enterprise) { isQiyePush_ = enterprise; }

    // --- outlet search ----------------------------------------------------------------
    void Query(const std::optional<QString>& keyword);
    void QueryAfterDelay(const std::optional<QString>& keyword);
    void addAnnotations();
    void RemoveAnnotion(int sign);
    void GoToMyCord();
    void queryInVesion();
    void newQuery();

    // --- update --------------------------------------------------------------------------
    void showNetPointUpdatePanel(const QString& title, const QString& message);
    void ChoseUpdate();
    void ChoseCancel();
    // Only forwards to ChoseUpdate, so any change to the update choice belongs there and covers
    // both entry points.
    void UpdateByHandle() { ChoseUpdate(); }
    // This and the next three declared request callbacks override QXRequestDelegate, so the
    // request service calls them and not the page itself.
    void BeginRequest() override;
    void ViewDidFinishLoad();
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    // With no title given, the title is a null QString rather than an empty one.
    void failshow(const QString& message, const QString& title = QString());
    void BackToPre();

    // --- list and map --------------------------------------------------------------------
    void ShowTable();
    void ShowMap();

    // --- route, place search, offline maps -------------------------------------------
    void getWalkWay(int tag);
    void onGetWalkingRouteResult(const std::optional<qxmap::WalkingRoute>& route, int error);
    void searchInMap(const QString& keyword);
    void onGetPoiResult(const QList<qxmap::PlaceResult>& places, int error);
    void download();
    void downloadofflinemap();
    void onGetOfflineMapState(int type, int state) override;

    // --- what tests and the gallery look at -----------------------------------------
    qxmap::MapView* bmapView() const { return bmapView_; }
    pf::TextField* txtQueryKey() const { return txtQueryKey_; }
    pf::Button* btnUptdatenet() const { return btn_uptdatenet_; }
    pf::TableView* tabView() const { return tabView_; }
    // Both lists are returned by const reference, so a reference kept by a caller sees later
    // changes to the member.
    const QList<QXSaleNetwork>& listData() const { return listData_; }
    const QList<QXSaleNetwork>& queryMapResult() const { return queryMapResult_; }
    // Empty when no configuration is held; callers must test has_value before reading it.
    const std::optional<QXQxPropConfig>& configItem() const { return configItem_; }
    // Returns a copy of the shared_ptr, so a caller that keeps it also keeps the call-out
    // annotation alive.
    std::shared_ptr<CalloutMapAnnotation> calloutMapAnnotation() const { return calloutMapAnnotation_; }
    // Reports hasFix_; myloction_ only means something while this is true.
    bool hasPositionFix() const { return hasFix_; }
    qxmap::OfflineMapService* offlineMap() const { return offlineMap_; }

    // --- map listener ------------------------------------------------------------------
    qxmap::MapAnnotationView* viewForAnnotation(qxmap::MapView* map,
                                                const std::shared_ptr<qxmap::MapAnnotation>& annotation) override;
    void didSelectAnnotationView(qxmap::MapView* map, qxmap::MapAnnotationView* view) override;
    void didDeselectAnnotationView(qxmap::MapView* map, qxmap::MapAnnotationView* view) override;
    std::optional<qxmap::PolylineStyle> styleForOverlay(qxmap::MapView* map, const qxmap::MapPolyline& line) override;
    void annotationViewForBubbleTapped(qxmap::MapView* map, qxmap::MapAnnotationView* view) override;
    qxmap::MapAnnotationView* getRouteAnnotationView(qxmap::MapView* map,
                                                     const std::shared_ptr<qxmap::MapAnnotation>& annotation);

    // --- location listener ---------------------------------------------------------------
    void didUpdateLocation(const qxmap::GeoCoordinate& fix) override;
    void didFailToLocate(const QString& reason) override;

    // --- list ------------------------------------------------------------------------------
    int numberOfRowsInSection(pf::TableView*, int section) override;
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    // Every row has the same height of 55, whatever its section or index.
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath&) override { return 55; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void buildHeader();
    void ForIPhone5Set();
    void CreateNavButton();
    void readConfig();
    void removeCallout();
    void removeDuplicateOutletMarker(int outletId);
    std::shared_ptr<QXBMapDisplay> makeMarker(const QXSaleNetwork& outlet, int key);

    bool isQiyePush_ = false;
    QXNetRequest* request_ = nullptr;
    QXNetPoint2Dao* dataDao_ = nullptr;
    QXContetnManageDAO* dao_ = nullptr;
    // Kept in std::optional so that having no configuration can be told apart from a
    // default-constructed one.
    std::optional<QXQxPropConfig> configItem_;
    int requesttype_ = 0;
    QList<QXSaleNetwork> listData_;
    QList<QXSaleNetwork> allData_;
    qxmap::GeoCoordinate myloction_;
    bool hasFix_ = false;
    // Starts false, like isGetCurrGeo_; both are plain flags that no inline code here sets.
    bool isaddannotion_ = false;
    bool isGetCurrGeo_ = false;
    int locIndex_ = 0;
    // Shared with callers through calloutMapAnnotation(), so resetting this member does not by
    // itself destroy the annotation.
    std::shared_ptr<CalloutMapAnnotation> calloutMapAnnotation_;
    QList<QXSaleNetwork> queryMapResult_;
    // Empty until an offline region is held.
    std::optional<qxmap::OfflineRegion> nodeArr_;
    int idx_ = 0;

    QWidget* view_backview_ = nullptr;
    // QPointer resets to null by itself when the MapView is destroyed with its view tree, which a
    // raw pointer would not.
    QPointer<qxmap::MapView> bmapView_; // part of the view tree, which may go first
    // These raw pointers start as null and are never reset automatically, unlike bmapView_.
    pf::TextField* txtQueryKey_ = nullptr;
    pf::Button* btn_uptdatenet_ = nullptr;
    pf::TableView* tabView_ = nullptr;
    qxmap::LocationService* locService_ = nullptr;
    qxmap::WalkingRouteSearch* search_ = nullptr;
    qxmap::PlaceSearch* poiSearch_ = nullptr;
    qxmap::OfflineMapService* offlineMap_ = nullptr;
};
