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
#include "QXFaultReportRoad.h"
#include "QXOpenSubmission.h"
#include "QXSubmissionRoad.h"

class QXBusiAcceptDAO;
class QXPickerPanel;
class QXRegionTitles;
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
// The report from its first 提交 until it is complete is an open submission of the account,
// kept in the home with its photographs before it is sent: the form shows it as it was
// saved (also after a restart, and with a note that its outcome is being checked), and 提交
// looks it up in the fault list by what it was saved with before anything else is sent.
// Found, its missing photographs go to it and nothing new is filed; not there, the form as
// it stands is filed, once. After a complete report the texts and photographs are cleared
// (the region and the urban/rural choice stay) and the fault list is shown. Another
// account's form shows that account's open report.
//
// Kept by the navigation hub ("id_QXAddNewFaultViewController").
class QXAddNewFaultViewController : public QXBaseTabItemViewController, public qxmap::LocationDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXAddNewFaultViewController";
    static constexpr int kMaxPhotos = QXFaultReportRoad::kMostPhotos;
    static constexpr double kContentHeight = 580;
    // What the pending reply or the open picker is.
    enum RequestType {
        NoRequest = 0,
        CityList = 1,
        CountyList = 2,
        DistrictPicker = 3,
        PositionCities = 6,
        PositionCounties = 7,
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
    QString submitgetfaultid() const;
    const std::optional<QXOpenSubmission>& openReport() const;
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
        QByteArray jpeg; // as uploaded
        int serial = 0;  // which one it is on the form, whatever its place
    };
    Entries currentEntries() const;
    QList<QByteArray> photoBytes() const;
    static QXTextMap valuesOf(const Entries& entries);
    QXSubmissionRoad::Form form();
    void showOpenReport();
    // The city and county of a record that kept their codes alone, named from the region lists.
    void nameRegions(bool city, bool county);
    void showNotice();
    void submissionEnded(QXSubmissionRoad::Outcome outcome);
    // Another account: nothing of the previous one stays on the form.
    void emptyForAnotherAccount();
    void regionListFailed(const char* failure);
    void buildViews();
    void requestRegions(int type, const QString& regionType, const QString& code);
    void showRegionList(const QByteArray& data, const char* failure);
    void reverseGeocode(const qxmap::GeoCoordinate& fix);
    void geocoded(const qxmap::ReverseGeocodeResult& result);
    void matchPosition(const QByteArray& data);
    // The texts and photographs go; the region and the urban/rural choice stay.
    void clearForTheNext();
    void clearReportTexts();
    QString notSentPlaces() const;
    void ShowUploadImage(int removedAt = -1);
    // A delete button tapped: that photograph goes once the tap is over, and no other.
    void removeTapped(int index);
    void appendPhoto(const QImage& image, const QByteArray& jpeg);
    void setDistrict(const QString& code);

    QXBusiAcceptDAO* busiDao_ = nullptr;
    QXPickerPanel* panel_ = nullptr;
    pf::PhotoSource* photos_ = nullptr;
    qxmap::LocationService* location_ = nullptr;
    qxmap::ReverseGeocoder* geocoder_ = nullptr;

    int requestTypeid_ = NoRequest;
    QList<QXTextMap> currentUsePickerValue_;
    QString ChoseCityCode_, ChoseCountyCode_;
    QString ChoseDistrictCode_ = QStringLiteral("01");
    QList<Photo> UploadImages_;
    int nextSerial_ = 0;
    // The account's report from its first 提交 until it is settled: its steps.
    QPointer<QXFaultReportRoad> road_;
    QXRegionTitles* regionTitles_ = nullptr;
    QString mapCity_, mapCounty_, mapStreet_;
    std::unique_ptr<QXDisplayMap> myloction_;
    bool didLocation_ = false;
    bool didLocationing_ = false;
    bool didhandleLocation_ = false;
    bool geocoding_ = false;

    QPointer<pf::ScrollView> scroll_backscrol_, scrollview_image_;
    QPointer<pf::Button> back_;
    QPointer<pf::Label> lb_chosecity_, lb_county_, lb_district_;
    QPointer<pf::TextField> tf_faultaddr_, tf_contactperson_, tf_contactnumber_;
    QPointer<pf::TextView> tv_faultsubscribe_;
    QPointer<pf::Button> btn_submit_;
    QPointer<pf::Label> lb_opensubmission_;
};
