#pragma once
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSet>
#include <memory>
#include <optional>
#include "LocationDelegate.h"
#include "QXBaseTabItemViewController.h"
#include "QXBusiXmlBody.h"
#include "QXDisplayMap.h"

class QXBusiAcceptDAO;
class QXFaultRepairDAO;
class QXPickerPanel;
namespace qxmap {
class LocationService;
class ReverseGeocoder;
struct ReverseGeocodeResult;
} // namespace qxmap
namespace pf {
class Button;
class Label;
class PhotoSource;
class ScrollView;
class TextField;
class TextView;
} // namespace pf

// The new fault report ("故障报修"): city and county (picked from the region lists or
// found from the phone's position), urban or rural, the fault's address, contact person
// and telephone, a description and one to three photographs of the site. The entries
// are checked in a fixed order; the report is filed, then the photographs are uploaded
// to it one after the other.
//
// A report the service accepted keeps its id until all its photographs are up: when an
// upload fails, a submit of the very same report (same entries, same photographs) uploads
// the remaining photographs to it instead of filing another. Any change of the entries or
// photographs, leaving the page or another account files a new report. An open report
// outlives the application (kept per account before it is sent): submitted again with the
// same entries after a restart, it is looked up rather than filed anew. After a complete
// report the texts and photographs are cleared (the region and the urban/rural choice
// stay) and the fault list is shown. A logout or another account empties the form.
//
// Kept by the navigation hub ("id_QXAddNewFaultViewController").
class QXAddNewFaultViewController : public QXBaseTabItemViewController, public qxmap::LocationDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXAddNewFaultViewController";
    static constexpr int kMaxPhotos = 3;
    static constexpr double kContentHeight = 580;
    // What the pending reply or the open picker is.
    enum RequestType {
        NoRequest = 0,
        CityList = 1,
        CountyList = 2,
        DistrictPicker = 3,
        Submission = 4,
        PhotoUpload = 5,
        PositionCities = 6,
        PositionCounties = 7,
        // The fault list, read to learn what became of a report or photograph whose answer
        // was lost before anything is sent again.
        FindReport = 8,
        // The fault list read before a new report goes: a look-up after a lost answer takes
        // only a report that was not in it.
        ListBefore = 9,
    };

    struct Entries {
        QString cityCode, countyCode, districtCode;
        QString address, contactPerson, telephone, description;
        int photos = 0;
        bool operator==(const Entries&) const = default;
    };
    // The first failing check's message, or nothing when the report may be sent.
    static std::optional<QString> firstFailure(const Entries& entries);

    explicit QXAddNewFaultViewController(QObject* parent = nullptr);
    ~QXAddNewFaultViewController() override;

    int requestTypeid() const { return requestTypeid_; }
    QString ChoseCityCode() const { return ChoseCityCode_; }
    QString ChoseCountyCode() const { return ChoseCountyCode_; }
    QString ChoseDistrictCode() const { return ChoseDistrictCode_; }
    QString submitgetfaultid() const { return filed_ ? filed_->faultId : QString(); }
    int currentUploadid() const { return int(UploadImages_.size()); }
    const QXDisplayMap* myloction() const { return myloction_.get(); }
    bool didLocation() const { return didLocation_; }
    bool didLocationing() const { return didLocationing_; }
    // The located position's address is being looked up.
    bool isGeocoding() const { return geocoding_; }
    pf::PhotoSource* photoSource() const { return photos_; }
    QXPickerPanel* picker() const { return panel_; }
    // "latitude,longitude" with six decimals each; from (0, 0) when no position came.
    QString gpsText() const;

    void showCityChosePanel();
    void showCountyChosePanel();
    void showDistrictypePanel();
    void DlgSelectedEvent(bool confirmed, int row);
    void addFaultImage();
    void addPhoto(const QImage& upright);
    void removeUploadImage(int index);
    void PositonByHand();
    void submitFault();
    void backTap();
    void leftButtonClick(pf::Button* sender) override;

    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    void didUpdateLocation(const qxmap::GeoCoordinate& fix) override;
    void didFailToLocate(const QString& reason) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    struct Photo {
        QImage image;
        quint64 serial = 0; // tells photographs apart, also equal-looking ones
        bool uploaded = false;
    };
    // The report the service holds and what it was filed with.
    struct FiledReport {
        QString faultId;
        Entries entries;
        QList<quint64> photos;
    };
    Entries currentEntries() const;
    QList<quint64> photoSerials() const;
    static QXTextMap valuesOf(const Entries& entries);
    // The report that is open (filed or perhaps filed, not complete) kept for the account
    // in the user defaults, so that it outlives the application; whether it was written.
    bool keepOpenReport() const;
    void dropOpenReport();
    void resumeOpenReport(const Entries& entries);
    // The filed report is no longer the one on the form: the next submit files anew.
    void forgetFiledReport();
    // Another account: nothing of the previous one stays on the form.
    void emptyForAnotherAccount();
    void regionListFailed(const char* failure);
    void buildViews();
    void requestRegions(int type, const QString& regionType, const QString& code);
    void showRegionList(const QByteArray& data, const char* failure);
    void reverseGeocode(const qxmap::GeoCoordinate& fix);
    void geocoded(const qxmap::ReverseGeocodeResult& result);
    void matchPosition(const QByteArray& data);
    void afterSubmission(const QByteArray& data);
    // No answer, or none that reads: the report may stand at the service or not.
    void submissionUnknown();
    void findReport();
    void listBefore();
    void afterListBefore(const QByteArray& data);
    void afterFindReport(const QByteArray& data);
    // The first `stored` photographs are on the service (they go one after another).
    void markUploaded(qsizetype stored);
    void submitReport();
    void afterUpload(const QByteArray& data);
    // Uploads the first photograph not yet on the service, or completes the report.
    void uploadNext();
    void reportComplete();
    // The texts and photographs go; the region and the urban/rural choice stay.
    void clearReportTexts();
    void ShowUploadImage();
    void setDistrict(const QString& code);

    QXBusiAcceptDAO* busiDao_ = nullptr;
    QXFaultRepairDAO* faultDao_ = nullptr;
    QXPickerPanel* panel_ = nullptr;
    pf::PhotoSource* photos_ = nullptr;
    qxmap::LocationService* location_ = nullptr;
    qxmap::ReverseGeocoder* geocoder_ = nullptr;

    int requestTypeid_ = NoRequest;
    QList<QXTextMap> currentUsePickerValue_;
    QString ChoseCityCode_, ChoseCountyCode_;
    QString ChoseDistrictCode_ = QStringLiteral("01");
    QList<Photo> UploadImages_;
    int currentSubmitImageid_ = -1; // the photograph being uploaded
    std::optional<FiledReport> filed_; // with the id of the last accepted submission
    FiledReport sent_;                 // what the submission awaiting its reply carries
    bool unsettled_ = false;           // sent_ got no answer: the fault list tells its fate
    bool sentNothing_ = false;         // ... or met a connection never made: it goes again at once
    QSet<QString> before_;             // the reports the fault list held before sent_ first went
    quint64 nextPhotoSerial_ = 1;
    QString mapCity_, mapCounty_, mapStreet_;
    std::unique_ptr<QXDisplayMap> myloction_;
    bool didLocation_ = false;
    bool didLocationing_ = false;
    bool didhandleLocation_ = false;
    bool geocoding_ = false;

    QPointer<pf::ScrollView> scroll_backscrol_, scrollview_image_;
    QPointer<pf::Label> lb_chosecity_, lb_county_, lb_district_;
    QPointer<pf::TextField> tf_faultaddr_, tf_contactperson_, tf_contactnumber_;
    QPointer<pf::TextView> tv_faultsubscribe_;
    QPointer<pf::Button> btn_submit_;
};
