/*
 * Drives the fault-report form: region pickers filled from the service, a position lookup that
 * fills city, county and address, a strip of at most kMaxPhotos photographs, and submission
 * through the account's QXFaultReportRoad. The entries are gathered into a Form (codes and texts,
 * shown titles, GPS, photo bytes and the first validation failure) and handed to the road. The
 * road's outcome comes back to submissionEnded, which picks the message and decides whether to
 * clear and leave. All region requests share one DAO, and requestTypeid_ records the latest
 * request so SuccessRequest and FailedRequest route the reply. A report the account left open is
 * restored into the form on load and again when the account changes.
 */
#include "QXAddNewFaultViewController.h"
#include <QDebug>
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "LocationService.h"
#include "PhotoSource.h"
#include "QXAccountViews.h"
#include "QXBaseDAO.h"
#include "QXBusiAcceptDAO.h"
#include "QXAccountRules.h"
#include "QXCertPhoto.h"
#include "QXFaultImageStrip.h"
#include "QXFaultRepairDAO.h"
#include "QXFaultRepairParser.h"
#include "QXFaultReportRoad.h"
#include "QXOpenSubmission.h"
#include "QXOpenNotice.h"
#include "QXPageHub.h"
#include "QXTool.h"
#include "QXPickerPanel.h"
#include "QXRegionTitles.h"
#include "QXSessionExpiry.h"
#include "ReverseGeocoder.h"
#include "Screen.h"
#include "ScrollView.h"
#include "TextField.h"
#include "TextView.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
using V = QXAccountViews;
// Shown on a choice label with nothing chosen; setDistrict also falls back to it for an unknown
// code.
const QString kChoose = QStringLiteral("请选择");
// The result a region reply must carry for regionList to accept its list.
const QString kSucceed = QStringLiteral("succeed");
const QString kCode = QStringLiteral("code");
const QString kValue = QStringLiteral("value");
const QString kReportFailed = QStringLiteral("提交故障信息失败");
const QString kPhotoFailed = QStringLiteral("故障信息已提交，现场照片上传失败！请再次提交补传照片");
const QString kOutcomeUnknown = QStringLiteral("提交结果未知：请在故障报修列表中查看，或稍后再次提交（不会重复报修）");

const QString kNotKept = QStringLiteral("无法保存报修记录，本次报修未发送，请检查手机存储空间后重试");
const QString kEarlierFiled =
    QStringLiteral("上次提交的报修已受理（未重复报修）；表单中的修改未提交，如需另行报修请再次提交");
const QString kEarlierPhotoFailed =
    QStringLiteral("上次提交的报修已受理，现场照片上传失败；表单中的修改未提交，如需另行报修请再次提交");
const QString kKeepsOthers =
    QStringLiteral("故障信息已提交。此前已上传、表单中已不再显示的现场照片无法撤回，仍随报修保留");
// %1: the places on the form of those that did not go ("2、3").
const QString kOverLimit = QStringLiteral(
    "故障信息已提交。此前已上传的现场照片无法撤回，每条报修最多保留3张，表单中的第%1张现场照片未上传");
// The same where what it holds came from another phone of the customer's.
const QString kOverLimitAnothers = QStringLiteral(
    "故障信息已提交。该报修已有非本机上传的现场照片，每条报修最多保留3张，表单中的第%1张现场照片未上传");
// %1: the places among the earlier report's own photographs of those that did not go.
const QString kEarlierOverLimit = QStringLiteral(
    "上次提交的报修已受理。此前已上传的现场照片无法撤回，每条报修最多保留3张，该报修的第%1张现场照片未上传；"
    "表单中的修改未提交，如需另行报修请再次提交");
// The kind that the open-report notice and the photos-wanted message are worded for.
constexpr auto kOpenKind = QXOpenSubmission::Kind::FaultReport;

// Both are read from the app on every call, so requests and the road follow an account switch.
QString sessionKey() { return AppDelegate::App()->sessionKey(); }
QString account() { return AppDelegate::App()->currentlogionAccount(); }

// Rounded grey border for the choice labels and the description view; masking clips the content to
// the corners.
void outline(QWidget* view) {
    pf::Layer* layer = pf::Layer::of(view);
    layer->setCornerRadius(4);
    layer->setBorderWidth(0.5);
    layer->setBorderColor(QColor(193, 193, 193));
    layer->setMasksToBounds(true);
}

// The first entry whose non-empty "value" occurs within the name ("中州" within "中州市").
const QXTextMap* matchWithin(const QList<QXTextMap>& entries, const QString& name) {
    // List order decides: if a list held 州 before 中州, the name 中州市 would match 州.
    for (const QXTextMap& e : entries) {
        const QString value = e.value(kValue);
        if (!value.isEmpty() && name.contains(value)) return &e;
    }
    return nullptr;
}

// The urban/rural choices of the picker.
const QList<QXTextMap>& districtEntries() {
    // Built once; the codes 01 and 02 are what setDistrict stores, and 01 is the default set on an
    // account change.
    static const QList<QXTextMap> entries{
        {{"code", "01"}, {"org_no", "1"}, {"type", "03"}, {"value", QStringLiteral("城市")}},
        {{"code", "02"}, {"org_no", "1"}, {"type", "03"}, {"value", QStringLiteral("乡镇")}},
    };
    return entries;
}

// Null when the reply cannot be parsed or its result is not succeed. A succeeding reply without
// addresses yields an empty list: the picker then opens empty, and matchPosition stops.
std::optional<QList<QXTextMap>> regionList(const QByteArray& data) {
    const auto reply = QXBusiAcceptDAO::ParseRequestData(data);
    if (!reply || reply->result != kSucceed) return std::nullopt;
    return reply->addr.value_or(QList<QXTextMap>());
}
} // namespace

// An empty initializer list is enough here because every view and helper is created in
// viewDidLoad.
QXAddNewFaultViewController::QXAddNewFaultViewController(QObject* parent) : QXBaseTabItemViewController(parent) {}

QXAddNewFaultViewController::~QXAddNewFaultViewController() {
    // A report out still ends, and its answer is kept in the home.
    if (road_) road_->release(this);
}

// Checks run in form order and only the first failing message is returned, so an empty address
// reports the missing address and never its length. Sizes are QString lengths: a 4-character
// description passes the 256 limit, then fails the 5 minimum. Every expression is evaluated,
// including isMobile on an empty number, but the empty check comes first.
std::optional<QString> QXAddNewFaultViewController::firstFailure(const Entries& e) {
    const struct { bool fails; const char* message; } checks[] = {
        {e.cityCode.isEmpty(), "请选择所在城市。"},
        {e.countyCode.isEmpty(), "请选择所在区县。"},
        {e.districtCode.isEmpty(), "请选择城乡类别。"},
        {e.address.isEmpty(), "请填写故障地址。"},
        {e.address.size() > 300, "故障地址超过300个汉字长度，请精简地址。"},
        {e.contactPerson.isEmpty(), "请填写联系人。"},
        {e.contactPerson.size() > 10, "联系人不能超过10个汉字长度。"},
        {e.telephone.isEmpty(), "请填写联系电话。"},
        {!QXAccountRules::isMobile(e.telephone), "输入的联系电话格式错误"},
        {e.description.isEmpty(), "请填写故障描述。"},
        {e.description.size() > 256, "故障描述不能超过256个汉字长度。"},
        {e.description.size() < 5, "故障描述不能少于5个汉字长度。"},
        {e.photos < 1, "请至少上传1张现场照片。"},
    };
    for (const auto& c : checks)
        if (c.fails) return QString::fromUtf8(c.message);
    return std::nullopt;
}

QString QXAddNewFaultViewController::gpsText() const {
    // Without a fix a default coordinate is formatted, so the GPS value is always present; %f
    // gives six decimals each, latitude first, such as 34.500000,113.600000.
    const qxmap::GeoCoordinate c = myloction_ ? myloction_->coordinate() : qxmap::GeoCoordinate{};
    return QString::asprintf("%f,%f", c.latitude, c.longitude);
}

// --- views ------------------------------------------------------------------------------

void QXAddNewFaultViewController::viewDidLoad() {
    // The order matters: the views come first because the panel, the notice and showOpenReport all
    // write into them.
    QXBaseTabItemViewController::viewDidLoad();
    view()->setObjectName(QStringLiteral("QXAddNewFaultViewController"));
    buildViews();
    CreateNavTitle(QStringLiteral("故障报修"));
    CreateNavButton(BackButton);
    // The picker sits half the screen height less 90; confirm or cancel reaches DlgSelectedEvent
    // with the row.
    panel_ = new QXPickerPanel(view(), pf::Screen::height() / 2 - 90,
                               [this](bool confirmed, int row) { DlgSelectedEvent(confirmed, row); });
    // A single DAO serves every region request, and its replies come back through SuccessRequest
    // and FailedRequest.
    busiDao_ = new QXBusiAcceptDAO(this);
    busiDao_->setDelegate(this);
    // A picked photograph goes straight to addPhoto, which checks the limit again.
    photos_ = new pf::PhotoSource(this, [this](const pf::PickedPhoto& photo) { addPhoto(photo.image); });
    // Connected only after the views exist, since emptyForAnotherAccount writes into them.
    connect(AppDelegate::App(), &AppDelegate::accountChanged, this, [this] { emptyForAnotherAccount(); });
    // Last, because restoring an open report fills the labels, the fields and the photo strip
    // built above.
    showOpenReport();
}

void QXAddNewFaultViewController::buildViews() {
    const double w = pf::Screen::width(), h = pf::Screen::height();
    // The scroll area starts below the 64-point bar and fills the rest of the screen.
    scroll_backscrol_ = new pf::ScrollView(QRectF(0, 64, w, h - 64));
    scroll_backscrol_->setObjectName(QStringLiteral("scroll_backscrol"));
    scroll_backscrol_->setContentSize(QSizeF(w, kContentHeight));
    pf::addSubview(view(), scroll_backscrol_);
    QWidget* form = scroll_backscrol_;
    // A clear, form-sized button under every control ends editing on any tap outside a field;
    // showNotice stretches it as the content grows.
    back_ = V::button(form, "control_backcontrol", QRectF(0, 0, w, kContentHeight), QString());
    back_->onTouchUpInside(this, [this] { backTap(); });

    const double fieldX = 90, fieldW = w - 100;
    auto caption = [&](double y, const char* text) {
        V::label(form, "lb_caption", QRectF(10, y, 76, 30), QString::fromUtf8(text), 14)->setTextAlignment(Qt::AlignRight);
    };
    // A choice: the label shows it, a clear button over it opens its picker.
    auto choice = [&](double y, const char* text, const char* labelName, const char* buttonName,
                      void (QXAddNewFaultViewController::*open)()) {
        caption(y, text);
        // The label both shows the choice and holds the region title that form() saves beside the
        // code.
        auto* shown = V::label(form, labelName, QRectF(fieldX, y, fieldW, 30), kChoose, 14);
        shown->setTextAlignment(Qt::AlignCenter);
        pf::setBackgroundColor(shown, Qt::white);
        outline(shown);
        // The button lies over the label, so a tap on the label opens the picker through the
        // member pointer.
        V::button(form, buttonName, QRectF(fieldX, y, fieldW, 30), QString())
            ->onTouchUpInside(this, [this, open] { (this->*open)(); });
        return shown;
    };
    lb_chosecity_ = choice(10, "所在城市", "lb_chosecity", "btn_chosecity", &QXAddNewFaultViewController::showCityChosePanel);
    lb_county_ = choice(50, "所在区县", "lb_county", "btn_county", &QXAddNewFaultViewController::showCountyChosePanel);
    lb_district_ = choice(90, "城乡类别", "lb_district", "btn_district", &QXAddNewFaultViewController::showDistrictypePanel);
    // setDistrict needs lb_district_, so the initial code can only be applied once that label
    // exists.
    setDistrict(ChoseDistrictCode_);
    auto* locate = V::button(form, "btn_position", QRectF(fieldX, 128, fieldW, 30), QStringLiteral("按当前位置填写"), 14);
    locate->setTitleColor(QColor(37, 136, 214));
    locate->onTouchUpInside(this, [this] { PositonByHand(); });

    // Each entry writes the created field into its member through the pointer, so one loop builds
    // all three text fields.
    const struct { QPointer<pf::TextField>* field; const char* name; const char* text; const char* placeholder;
                   V::Input input; double y; } fields[] = {
        {&tf_faultaddr_, "tf_faultaddr", "故障地址", "请输入故障地址", V::Input::Text, 168},
        {&tf_contactperson_, "tf_contactperson", "联系人", "请输入联系人", V::Input::Text, 208},
        {&tf_contactnumber_, "tf_contactnumber", "联系电话", "请输入联系电话", V::Input::Phone, 248},
    };
    for (const auto& f : fields) {
        caption(f.y, f.text);
        *f.field = V::field(form, f.name, QRectF(fieldX, f.y, fieldW, 30), QString::fromUtf8(f.placeholder), nullptr,
                            f.input);
        (*f.field)->setBorderStyle(pf::TextField::BorderStyle::RoundedRect);
    }
    caption(288, "故障描述");
    tv_faultsubscribe_ = new pf::TextView(QRectF(fieldX, 288, fieldW, 80), form);
    tv_faultsubscribe_->setObjectName(QStringLiteral("tv_faultsubscribe"));
    tv_faultsubscribe_->setFont(pf::systemFont(14));
    outline(tv_faultsubscribe_);

    caption(378, "现场照片");
    auto* add = V::button(form, "btn_addimage", QRectF(fieldX, 378, 90, 30), QStringLiteral("添加照片"), 14);
    add->setTitleColor(QColor(37, 136, 214));
    add->onTouchUpInside(this, [this] { addFaultImage(); });
    // The strip that QXFaultImageStrip redraws on every change in the photographs.
    scrollview_image_ = new pf::ScrollView(QRectF(10, 414, w - 20, 70), form);
    scrollview_image_->setObjectName(QStringLiteral("scrollview_image"));

    btn_submit_ = V::button(form, "btn_submit", QRectF(10, 500, w - 20, 40), QStringLiteral("提 交"), 17);
    btn_submit_->setTitleColor(Qt::white);
    pf::Layer::of(btn_submit_)->setCornerRadius(4);
    btn_submit_->onTouchUpInside(this, [this] { submitFault(); });
    // Placed just under the submit button; showNotice lengthens the content when the notice runs
    // past kContentHeight.
    lb_opensubmission_ = QXOpenNotice::label(form, QPointF(10, 542), w - 20);
}

// The position is looked for on every appearance until a first fix came.
void QXAddNewFaultViewController::viewDidAppear(bool animated) {
    QXBaseTabItemViewController::viewDidAppear(animated);
    pf::setBackgroundColor(btn_submit_, AppDelegate::App()->getsetColor());
    // Only one lookup runs at a time, and none after a first fix. The service is created once and
    // reused.
    if (didLocation_ || didLocationing_) return;
    if (!location_) {
        location_ = new qxmap::LocationService(this);
        location_->setDelegate(this);
    }
    didLocationing_ = true;
    // An automatic lookup never writes the address field; only PositonByHand turns this on.
    didhandleLocation_ = false;
    location_->start();
}

void QXAddNewFaultViewController::viewWillDisappear(bool animated) {
    QXBaseTabItemViewController::viewWillDisappear(animated);
    // Stopping here clears didLocationing_, so the next appearance starts again while no fix has
    // come yet.
    if (didLocationing_ && location_) {
        location_->stop();
        didLocationing_ = false;
    }
}

// A report filed and left with photographs missing stays filed: coming back and
// submitting the same entries only sends what is missing.
void QXAddNewFaultViewController::viewDidDisappear(bool animated) {
    QXBaseTabItemViewController::viewDidDisappear(animated);
}

void QXAddNewFaultViewController::emptyForAnotherAccount() {
    if (!isViewLoaded()) return;
    clearReportTexts();
    ChoseCityCode_.clear();
    ChoseCountyCode_.clear();
    lb_chosecity_->setText(kChoose);
    lb_county_->setText(kChoose);
    setDistrict(QStringLiteral("01"));
    currentUsePickerValue_.clear();
    panel_->hide();
    showOpenReport();
}

void QXAddNewFaultViewController::backTap() { pf::endEditing(view()); }

void QXAddNewFaultViewController::leftButtonClick(pf::Button*) {
    AppDelegate::App()->viewChange(QStringLiteral("id_QXFaultRepairViewController"), QVariant(), true,
                                   QString::fromLatin1(QXPageHub::kPush), QString::fromLatin1(QXPageHub::kFromRight),
                                   QXPageHub::kDuration, this);
}

// --- position ---------------------------------------------------------------------------

void QXAddNewFaultViewController::didUpdateLocation(const qxmap::GeoCoordinate& fix) {
    // Every fix updates the coordinate that gpsText sends. Only the first fix stops the service
    // and starts reverse geocoding.
    if (!myloction_) myloction_ = std::make_unique<QXDisplayMap>();
    myloction_->setCoordinate(fix);
    if (didLocation_) return;
    didLocation_ = true;
    location_->stop();
    didLocationing_ = false;
    reverseGeocode(fix);
}

void QXAddNewFaultViewController::didFailToLocate(const QString&) {
    // didLocationing_ stays set, so no new lookup starts until viewWillDisappear clears it.
    ViewDidFinishLoad();
    qDebug() << "LocateUser error.";
}

void QXAddNewFaultViewController::reverseGeocode(const qxmap::GeoCoordinate& fix) {
    // One geocoder per controller: once made, no later fix is geocoded, whether the first lookup
    // succeeded or not.
    if (geocoder_) return;
    geocoder_ = new qxmap::ReverseGeocoder(this);
    geocoding_ = true;
    geocoder_->reverseGeocode(fix, [this](bool ok, const qxmap::ReverseGeocodeResult& result) {
        geocoding_ = false;
        if (!ok) {
            qDebug() << "查询地址失败";
            return;
        }
        geocoded(result);
    });
}

void QXAddNewFaultViewController::geocoded(const qxmap::ReverseGeocodeResult& r) {
    // Empty parts keep the names found before. The province's cities are then requested, and
    // PositionCities sends the reply to matchPosition.
    if (!r.city.isEmpty()) mapCity_ = r.city;
    if (!r.district.isEmpty()) mapCounty_ = r.district;
    if (!r.street.isEmpty()) mapStreet_ = r.street;
    requestRegions(PositionCities, QStringLiteral("02"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode));
}

void QXAddNewFaultViewController::PositonByHand() {
    // The tap reuses the names already geocoded, and unlike the automatic lookup it lets the
    // county match write the address. With no geocoded city, matchPosition stops at once.
    didhandleLocation_ = true;
    requestRegions(PositionCities, QStringLiteral("02"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode));
}

// Replies 6 and 7: the geocoded names matched in the province's cities, then in the
// matched city's counties. Neither touches the picker's list.
void QXAddNewFaultViewController::matchPosition(const QByteArray& data) {
    const auto list = regionList(data);
    // The reply is told apart by requestTypeid_, so cities and counties share this one matcher.
    const bool cities = requestTypeid_ == PositionCities;
    const QString& name = cities ? mapCity_ : mapCounty_;
    // A failed parse, an empty list or no geocoded name ends the chain without any message.
    if (!list || list->isEmpty() || name.isEmpty()) return;
    const QXTextMap* match = matchWithin(*list, name);
    if (!match) return;
    if (cities) {
        lb_chosecity_->setText(match->value(kValue));
        ChoseCityCode_ = match->value(kCode);
        // The county list depends on the matched city's code, so the two lookups run one after the
        // other.
        requestRegions(PositionCounties, QStringLiteral("03"), ChoseCityCode_);
        return;
    }
    lb_county_->setText(match->value(kValue));
    ChoseCountyCode_ = match->value(kCode);
    // The county title and the street are joined without a space: 中原区 and 建设路 give 中原区建设路.
    if (didhandleLocation_) tf_faultaddr_->setText(lb_county_->text() + mapStreet_);
}

// --- pickers ----------------------------------------------------------------------------

void QXAddNewFaultViewController::requestRegions(int type, const QString& regionType, const QString& code) {
    // Only the latest request's kind is remembered, and every reply is routed by it.
    requestTypeid_ = type;
    busiDao_->RequestData(sessionKey(), regionType, code);
}

void QXAddNewFaultViewController::showCityChosePanel() {
    // The held list is reused only when the last request was for cities. After a county or
    // district picker, the cities are asked for again.
    if (requestTypeid_ == CityList && !currentUsePickerValue_.isEmpty()) {
        panel_->show(currentUsePickerValue_, 0);
        return;
    }
    requestRegions(CityList, QStringLiteral("02"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode));
}

void QXAddNewFaultViewController::showCountyChosePanel() {
    // Counties are asked for under the chosen city's code, so a city must come first.
    if (ChoseCityCode_.isEmpty()) {
        FailAlertView(QStringLiteral("请先选择所在城市"));
        return;
    }
    if (requestTypeid_ == CountyList && !currentUsePickerValue_.isEmpty()) {
        panel_->show(currentUsePickerValue_, 0);
        return;
    }
    requestRegions(CountyList, QStringLiteral("03"), ChoseCityCode_);
}

void QXAddNewFaultViewController::showDistrictypePanel() {
    // The district choices are built in, so no request is made; setting the type routes the
    // picker's confirmation.
    requestTypeid_ = DistrictPicker;
    currentUsePickerValue_ = districtEntries();
    panel_->show(currentUsePickerValue_, 0);
}

void QXAddNewFaultViewController::showRegionList(const QByteArray& data, const char* failure) {
    const auto list = regionList(data);
    if (!list) {
        regionListFailed(failure);
        return;
    }
    // A succeeding reply with no entries opens an empty picker.
    currentUsePickerValue_ = *list;
    panel_->show(currentUsePickerValue_, 0);
}

// The list held before is not the one asked for: the next tap asks again.
void QXAddNewFaultViewController::regionListFailed(const char* failure) {
    currentUsePickerValue_.clear();
    FailAlertView(QString::fromUtf8(failure));
}

void QXAddNewFaultViewController::setDistrict(const QString& code) {
    ChoseDistrictCode_ = code;
    // An empty or unknown code shows 请选择; choosing a city or a county clears the district this
    // way.
    lb_district_->setText(QXPickerPanel::GetDicValueByCode(code, districtEntries()).value_or(kChoose));
}

void QXAddNewFaultViewController::DlgSelectedEvent(bool confirmed, int row) {
    // A cancel, or a row outside the held list, changes nothing.
    if (!confirmed || row < 0 || row >= currentUsePickerValue_.size()) return;
    const QXTextMap& entry = currentUsePickerValue_.at(row);
    switch (requestTypeid_) {
    case CityList:
        ChoseCityCode_ = entry.value(kCode);
        lb_chosecity_->setText(entry.value(kValue));
        // A new city makes the county invalid, and a city or county change also clears the
        // district.
        ChoseCountyCode_.clear();
        lb_county_->setText(kChoose);
        setDistrict(QString());
        break;
    case CountyList:
        ChoseCountyCode_ = entry.value(kCode);
        lb_county_->setText(entry.value(kValue));
        setDistrict(QString());
        break;
    case DistrictPicker:
        setDistrict(entry.value(kCode));
        break;
    default:
        break;
    }
}

// --- photographs ------------------------------------------------------------------------

void QXAddNewFaultViewController::addFaultImage() {
    pf::endEditing(view());
    // The limit is checked before the picker opens, and addPhoto checks it again when the
    // photograph arrives.
    if (UploadImages_.size() >= kMaxPhotos) {
        FailAlertView(QStringLiteral("上传图片已达3张上限"));
        return;
    }
    photos_->ask(this, QStringLiteral("选择现场照片"));
}

void QXAddNewFaultViewController::addPhoto(const QImage& upright) {
    if (upright.isNull() || UploadImages_.size() >= kMaxPhotos) return;
    // The bytes kept beside the image are decoded from QXCertPhoto's base64 text; they are sent,
    // and ShowUploadImage compares them with what the road holds.
    appendPhoto(upright, QByteArray::fromBase64(QXCertPhoto::imageToBase64(upright).toLatin1()));
    ShowUploadImage();
}

void QXAddNewFaultViewController::appendPhoto(const QImage& image, const QByteArray& jpeg) {
    // Serials only grow, so a queued removal can still find its photograph after others have
    // moved.
    UploadImages_ << Photo{image, jpeg, nextSerial_++};
}

void QXAddNewFaultViewController::removeUploadImage(int index) {
    // An index that no longer exists is ignored.
    if (index < 0 || index >= UploadImages_.size()) return;
    UploadImages_.removeAt(index);
    // The removed index goes to the strip along with the new list.
    ShowUploadImage(index);
}

// Removing redraws the strip, which deletes the pressed button: done once the tap is over,
// to the photograph tapped (a second tap meanwhile finds it gone), with the window taking no
// touch until the strip has slid.
void QXAddNewFaultViewController::removeTapped(int index) {
    if (index < 0 || index >= UploadImages_.size()) return;
    // The serial is taken now, since the index may point elsewhere by the time the queued call
    // runs.
    const int serial = UploadImages_.at(index).serial;
    const auto hold = QXFaultImageStrip::holdTouches(scrollview_image_);
    QPointer<QXAddNewFaultViewController> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, serial, hold] {
            // The controller may be gone before the queued call runs.
            if (!self) return;
            for (int i = 0; i < self->UploadImages_.size(); ++i)
                if (self->UploadImages_.at(i).serial == serial) return self->removeUploadImage(i);
        },
        Qt::QueuedConnection);
}

// A photograph the service is known to hold is not offered for removal: it cannot be taken back.
void QXAddNewFaultViewController::ShowUploadImage(int removedAt) {
    QList<QImage> pictures;
    QSet<int> held;
    for (int i = 0; i < UploadImages_.size(); ++i) {
        pictures << UploadImages_.at(i).image;
        // The indices of photographs whose bytes the road holds are passed as held.
        if (road_ && road_->holds(UploadImages_.at(i).jpeg)) held.insert(i);
    }
    QPointer<QXAddNewFaultViewController> self(this);
    QXFaultImageStrip::show(
        scrollview_image_, pictures, [self](int index) { if (self) self->removeTapped(index); }, held, removedAt);
}

// --- submitting -------------------------------------------------------------------------

QXAddNewFaultViewController::Entries QXAddNewFaultViewController::currentEntries() const {
    // Photographs are only counted here, because firstFailure needs just the number.
    return {ChoseCityCode_,           ChoseCountyCode_,          ChoseDistrictCode_,
            tf_faultaddr_->text(),    tf_contactperson_->text(), tf_contactnumber_->text(),
            tv_faultsubscribe_->text(), int(UploadImages_.size())};
}

QList<QByteArray> QXAddNewFaultViewController::photoBytes() const {
    QList<QByteArray> out;
    for (const Photo& p : UploadImages_) out << p.jpeg;
    return out;
}

// These keys are the ones showOpenReport reads back from a saved report, so a renamed key would
// restore as empty.
QXTextMap QXAddNewFaultViewController::valuesOf(const Entries& e) {
    return {{"city", e.cityCode},         {"county", e.countyCode},      {"district", e.districtCode},
            {"address", e.address},       {"contact", e.contactPerson},  {"telephone", e.telephone},
            {"description", e.description}};
}

QXSubmissionRoad::Form QXAddNewFaultViewController::form() {
    QXSubmissionRoad::Form f;
    const Entries entries = currentEntries();
    f.values = valuesOf(entries);
    // Titles are saved beside the codes, so a restored report can show names without asking the
    // service.
    f.shown = {{QStringLiteral("city"), lb_chosecity_->text()}, {QStringLiteral("county"), lb_county_->text()}};
    // The GPS text is sent but is not among the values shown again on restore.
    f.sendOnly = {{QString::fromLatin1(QXFaultReportRoad::kGps), gpsText()}};
    f.photos = photoBytes();
    // The failure travels with the form; the road answers Invalid, and submissionEnded shows
    // road_->form().failure.
    f.failure = firstFailure(entries);
    return f;
}

const std::optional<QXOpenSubmission>& QXAddNewFaultViewController::openReport() const {
    // A static empty optional keeps the returned reference valid when there is no road.
    static const std::optional<QXOpenSubmission> none;
    return road_ ? road_->open() : none;
}

QString QXAddNewFaultViewController::submitgetfaultid() const {
    const auto& open = openReport();
    // A report id exists only once the open report is Filed; in any other state this is empty.
    return open && open->state == QXOpenSubmission::State::Filed ? open->id : QString();
}

// What the account left open (a report whose answer was lost, or whose photographs are
// not all up) is shown as it was saved, photographs included, with where it stands. The
// road of another account's report is let go: a request of it still out ends in the home.
void QXAddNewFaultViewController::showOpenReport() {
    if (road_ && road_->account() != account()) road_->release(this);
    // Each account has its own road; one already held for the same account is kept.
    if (!road_ || road_->account() != account()) road_ = QXFaultReportRoad::of(account());
    road_->show(
        this,
        [this] {
            showNotice();
            ShowUploadImage(); // what the service is known to hold may have changed
        },
        [this](QXSubmissionRoad::Outcome o) { submissionEnded(o); });
    // Everything below runs only when the road holds an open report; otherwise only the notice is
    // refreshed.
    if (const auto& open = road_->open()) {
        road_->shownAsSaved();
        const QXTextMap& v = open->values;
        ChoseCityCode_ = v.value(QStringLiteral("city"));
        ChoseCountyCode_ = v.value(QStringLiteral("county"));
        // An earlier version's record kept the codes alone: each is said as unknown until the
        // region lists name it.
        const QString city = open->shown.value(QStringLiteral("city")), county = open->shown.value(QStringLiteral("county"));
        const auto shown = [](const QString& title, const QString& code) {
            // A saved title wins; with no title a code shows as unknown, and with no code the
            // label shows 请选择.
            return !title.isEmpty() ? title : code.isEmpty() ? kChoose : QXPickerPanel::unknownTitle(code);
        };
        lb_chosecity_->setText(shown(city, ChoseCityCode_));
        lb_county_->setText(shown(county, ChoseCountyCode_));
        // Titles are looked up only where the record has a code but no title.
        const bool nameCity = city.isEmpty() && !ChoseCityCode_.isEmpty();
        const bool nameCounty = county.isEmpty() && !ChoseCountyCode_.isEmpty();
        if (nameCity || nameCounty) nameRegions(nameCity, nameCounty);
        setDistrict(v.value(QStringLiteral("district")));
        tf_faultaddr_->setText(v.value(QStringLiteral("address")));
        tf_contactperson_->setText(v.value(QStringLiteral("contact")));
        tf_contactnumber_->setText(v.value(QStringLiteral("telephone")));
        tv_faultsubscribe_->setText(v.value(QStringLiteral("description")));
        // The saved photographs replace whatever the form held.
        UploadImages_.clear();
        // One lost or damaged is not shown: it is to be attached again.
        for (const QXOpenSubmission::Photo& photo : open->photos)
            if (!photo.damaged()) appendPhoto(QImage::fromData(photo.bytes, "JPEG"), photo.bytes);
        ShowUploadImage();
    }
    showNotice();
}

// Told only while the form still shows the codes the record holds.
void QXAddNewFaultViewController::nameRegions(bool city, bool county) {
    if (!regionTitles_) regionTitles_ = new QXRegionTitles(this);
    // The codes are copied now, so a title that arrives after the customer picked another city is
    // dropped.
    const QString cityCode = ChoseCityCode_, countyCode = ChoseCountyCode_;
    regionTitles_->find(cityCode, countyCode, [this, cityCode, countyCode, city, county](QXRegionTitles::Level level,
                                                                                        const QString& title) {
        if (ChoseCityCode_ != cityCode) return;
        if (level == QXRegionTitles::Level::City && city) lb_chosecity_->setText(title);
        // A county title also needs the county code unchanged, since picking a county keeps the
        // city.
        if (level == QXRegionTitles::Level::County && county && ChoseCountyCode_ == countyCode) lb_county_->setText(title);
    });
}

// The note below 提交 is shown whole: the form reaches down to its end.
void QXAddNewFaultViewController::showNotice() {
    QXOpenNotice::show(lb_opensubmission_, kOpenKind, road_->open(), road_->damaged());
    // A notice ending at 700 makes the content 702 high; a shorter one leaves kContentHeight.
    const double height = std::max(kContentHeight, pf::frame(lb_opensubmission_).bottom() + 2);
    pf::setHeight(back_, height);
    scroll_backscrol_->setContentSize(QSizeF(pf::width(scroll_backscrol_), height));
}

void QXAddNewFaultViewController::submitFault() {
    pf::endEditing(view());
    // The road validates the form and reports through submissionEnded, given to it in
    // showOpenReport.
    road_->submit(form());
}

void QXAddNewFaultViewController::submissionEnded(QXSubmissionRoad::Outcome outcome) {
    using O = QXSubmissionRoad::Outcome;
    switch (outcome) {
    // Invalid shows the failure that form() attached.
    case O::Invalid: return FailAlertView(road_->form().failure.value_or(QString()));
    case O::AlreadyFiled: return; // a report is never refused as a repeat
    case O::FiledOverLimit:
        // The message names the places on the form that did not go, then the form is cleared and
        // the list is opened.
        FailAlertView((road_->holdsAnothers() ? kOverLimitAnothers : kOverLimit).arg(notSentPlaces()));
        clearForTheNext();
        return leftButtonClick(nullptr);
    case O::EarlierOverLimit:
        // Only a damaged one was left out: said as for any that did not go.
        if (road_->notSent().isEmpty()) return FailAlertView(kEarlierPhotoFailed);
        return FailAlertView(kEarlierOverLimit.arg(notSentPlaces()));
    case O::FiledKeepingOthers:
        // A photograph once uploaded cannot be taken back from the service.
        FailAlertView(kKeepsOthers);
        // After the message, clearing and leaving go on as for a plain filing.
        [[fallthrough]];
    case O::FiledHoldingAnothers: // a report keeps more than one: never so
    case O::Filed:
        // A complete report: the form is cleared for the next one, and the list shows it.
        clearForTheNext();
        return leftButtonClick(nullptr);
    case O::EarlierFiled:
    case O::EarlierHoldingAnothers: return FailAlertView(kEarlierFiled); // a report keeps more than one: never so
    case O::EarlierPhotoFailed: return FailAlertView(kEarlierPhotoFailed);
    case O::Refused: return FailAlertView(kReportFailed);
    case O::Unknown: return FailAlertView(kOutcomeUnknown);
    case O::PhotoFailed: return FailAlertView(kPhotoFailed);
    case O::PhotosDamaged: return FailAlertView(QXOpenNotice::photosWanted(kOpenKind, road_->open()));
    // Nothing reached the service, so the network failure text is shown and the form is kept.
    case O::NothingSent: return FailAlertView(QString::fromUtf8(QXTool::kNetworkFailureText));
    case O::NotKept: return FailAlertView(kNotKept);
    }
}

// Counted from one, as the customer counts them ("2、3").
QString QXAddNewFaultViewController::notSentPlaces() const {
    QStringList places;
    // The road's indices start at zero; adding one gives [1, 2] as 2、3.
    for (const int i : road_->notSent()) places << QString::number(i + 1);
    return places.join(QStringLiteral("、"));
}

// An open report that waited for the one just filed is the next one.
void QXAddNewFaultViewController::clearForTheNext() {
    clearReportTexts();
    // Only when the road still holds an open report is it loaded into the cleared form.
    if (road_->open()) showOpenReport();
}

void QXAddNewFaultViewController::clearReportTexts() {
    // ShowUploadImage runs after the list is emptied, so the strip is left empty.
    UploadImages_.clear();
    ShowUploadImage();
    for (pf::TextField* field : {tf_faultaddr_.data(), tf_contactperson_.data(), tf_contactnumber_.data()}) field->clear();
    tv_faultsubscribe_->clear();
}

// --- replies ----------------------------------------------------------------------------

void QXAddNewFaultViewController::SuccessRequest(const QByteArray& data) {
    ViewDidFinishLoad();
    // Only the picker lists are checked for an expired session; position replies are not.
    const bool carriesSession = requestTypeid_ == CityList || requestTypeid_ == CountyList;
    // When the session expired, the reply is not used any further.
    if (carriesSession && QXSessionExpiry::expireFullyOn(QXFaultRepairParser::ParSerResult(data), this)) return;
    switch (requestTypeid_) {
    case CityList: showRegionList(data, "获取城市列表信息失败"); break;
    case CountyList: showRegionList(data, "获取区县列表信息失败"); break;
    case PositionCities:
    case PositionCounties: matchPosition(data); break;
    default: break;
    }
}

// An empty reply or none at all: the customer's own actions say they failed; the
// position lookup stays silent.
void QXAddNewFaultViewController::FailedRequest(const QString& error) {
    // The base class is told first; position lookups then fail without a message of their own.
    QXBaseTabItemViewController::FailedRequest(error);
    switch (requestTypeid_) {
    // The held list is cleared as well, so the next tap asks again instead of showing a stale
    // list.
    case CityList: regionListFailed("获取城市列表信息失败"); break;
    case CountyList: regionListFailed("获取区县列表信息失败"); break;
    default: break;
    }
}
