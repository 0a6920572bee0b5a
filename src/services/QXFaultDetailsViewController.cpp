/*
 * Shows one fault report read-only in a scroll view: seven captioned labels, the description in a
 * non-editable text view, and a bordered picture strip beneath. Each appearance refills the texts
 * from the record given by setFrItem(). The first appearance also copies the record's picture
 * entries and starts a walk over them. The walk takes cached pictures at once and downloads one
 * missing picture at a time; each answer marks its entry and resumes the walk. When the entries
 * end or the download limit is hit, the strip is drawn, and a failed request draws what is held.
 */
#include "QXFaultDetailsViewController.h"
#include "QXWholePicture.h"
#include <QImage>
#include "AppDelegate.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "QXFaultImageStrip.h"
#include "QXFaultRepairDAO.h"
#include "QXFaultRepairParser.h"
#include "QXPageHub.h"
#include "Screen.h"
#include "ScrollView.h"
#include "TextView.h"
#include "View.h"

namespace {
// Fixed scroll height: the last control, the picture strip, ends at 441 in the layout below,
// inside 510.
constexpr double kContentHeight = 510;
const QString kGetImage = QStringLiteral("getimage");
const QString kResid = QStringLiteral("resid");

pf::Label* label(QWidget* parent, const char* name, const QRectF& frame, const QString& text, bool caption) {
    auto* l = new pf::Label(frame, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(pf::systemFont(14));
    l->setTextColor(caption ? QColor(160, 160, 160) : QColor(Qt::black));
    l->setTextAlignment(caption ? Qt::AlignRight : Qt::AlignLeft);
    l->setText(text);
    return l;
}
} // namespace

QXFaultDetailsViewController::QXFaultDetailsViewController(QObject* parent) : QXBaseTabItemViewController(parent) {}

QXFaultDetailsViewController::~QXFaultDetailsViewController() = default;

// Any flag other than "01" or "02", the empty text included, reads as 未知.
QString QXFaultDetailsViewController::addrTypeText(const QString& flag) {
    if (flag == QLatin1String("01")) return QStringLiteral("城市");
    if (flag == QLatin1String("02")) return QStringLiteral("乡镇");
    return QStringLiteral("未知");
}

void QXFaultDetailsViewController::viewDidLoad() {
    QXBaseTabItemViewController::viewDidLoad();
    view()->setObjectName(QStringLiteral("QXFaultDetailsViewController"));
    pf::setBackgroundColor(view(), Qt::white);
    const double w = pf::Screen::width(), h = pf::Screen::height();
    scrollview_backview_ = new pf::ScrollView(QRectF(0, 64, w, h - 64));
    scrollview_backview_->setObjectName(QStringLiteral("scrollview_backview"));
    scrollview_backview_->setContentSize(QSizeF(w, kContentHeight));
    pf::addSubview(view(), scrollview_backview_);
    QWidget* back = scrollview_backview_;

    const struct { QPointer<pf::Label>* value; const char* name; const char* caption; } rows[] = {
        {&lb_consno_, "lb_consno", "户号："},
        {&lb_consname_, "lb_consname", "户名："},
        {&lb_district_, "lb_district", "所在区域："},
        {&lb_addr_, "lb_addr", "故障地址："},
        {&lb_addrtype_, "lb_addrtype", "城乡类别："},
        {&lb_contactperson_, "lb_contactperson", "联系人："},
        {&lb_contactnumber_, "lb_contactnumber", "联系电话："},
    };
    // Rows are 24 high and 29 apart from y = 8, so after seven rows y is 211. The description
    // fills 211 to 311, the photo caption sits at 321 and the strip spans 351 to 441.
    double y = 8;
    for (const auto& r : rows) {
        label(back, "lb_caption", QRectF(5, y, 80, 24), QString::fromUtf8(r.caption), true);
        *r.value = label(back, r.name, QRectF(85, y, w - 95, 24), QString(), false);
        y += 29;
    }
    label(back, "lb_caption", QRectF(5, y, 80, 24), QStringLiteral("故障描述："), true);
    textview_subscrib_ = new pf::TextView(QRectF(85, y, w - 95, 100), back);
    textview_subscrib_->setObjectName(QStringLiteral("textview_subscrib"));
    textview_subscrib_->setEditable(false);
    textview_subscrib_->setFont(pf::systemFont(14));
    y += 110;
    label(back, "lb_caption", QRectF(5, y, 80, 24), QStringLiteral("现场照片："), true);
    scrollview_images_ = new pf::ScrollView(QRectF(10, y + 30, w - 20, 90), back);
    scrollview_images_->setObjectName(QStringLiteral("scrollview_images"));
    pf::Layer* strip = pf::Layer::of(scrollview_images_);
    strip->setBorderWidth(1);
    strip->setBorderColor(QColor(193, 193, 193));

    CreateNavTitle(QStringLiteral("故障报修详细"));
    CreateNavButton(BackButton);
    dao_ = new QXFaultRepairDAO(this);
    dao_->setDelegate(this);
}

void QXFaultDetailsViewController::viewDidAppear(bool animated) {
    QXBaseTabItemViewController::viewDidAppear(animated);
    // Without a record nothing is filled, and the labels keep their empty texts.
    if (!frItem_) return;
    fillLabels();
    // Labels refresh on every appearance, but pictures are gathered only once per page object, so
    // coming back neither copies the entries again nor repeats downloads.
    if (walked_) return;
    walked_ = true;
    entries_ = frItem_->imagelist.value_or(QList<QXTextMap>());
    if (!entries_.isEmpty()) walk();
}

void QXFaultDetailsViewController::fillLabels() {
    const QXFaultRepairInform& r = *frItem_;
    lb_consno_->setText(r.consno);
    lb_consname_->setText(r.consname);
    lb_district_->setText(r.cityname + r.countyname);
    lb_addr_->setText(r.fault_addr);
    lb_contactperson_->setText(r.contact_person);
    lb_contactnumber_->setText(r.accountid);
    textview_subscrib_->setText(r.fault_desc);
    lb_addrtype_->setText(addrTypeText(r.urbanruralflag));
}

void QXFaultDetailsViewController::walk() {
    for (QXTextMap& entry : entries_) {
        // Only entries marked "0" are still to be got; each handled entry is marked "1", so a
        // resumed walk skips it.
        if (entry.value(kGetImage) != QLatin1String("0")) continue;
        currentresid_ = entry.value(kResid);
        if (QXFaultRepairDAO::isExitstImageFile(currentresid_)) {
            // A cached file that is no image shows nothing, and is not fetched again.
            const QImage cached = QXFaultRepairDAO::imageById(currentresid_);
            if (!cached.isNull()) uploadimages_ << cached;
            entry.insert(kGetImage, QStringLiteral("1"));
            continue;
        }
        // Once four downloads were started this visit, the remaining entries stay unfetched and
        // the strip shows what is held.
        if (webRequestCount_ >= kMaxDownloads) break;
        ++webRequestCount_;
        dao_->requestFaultRepairImage(AppDelegate::App()->sessionKey(), currentresid_);
        // One request at a time: the walk stops here and is resumed from SuccessRequest, which
        // finds the entry again by currentresid_.
        return;
    }
    ShowUploadImage();
}

void QXFaultDetailsViewController::SuccessRequest(const QByteArray& data) {
    ViewDidFinishLoad();
    // An answer the parser yields no bytes for adds no square at all. Its entry is still marked
    // below, so it is not asked for again this visit.
    if (const auto bytes = QXFaultRepairParser::ParSerImageData(data)) {
        // Only a whole picture is shown and kept. One cut short opens all the same, its lower
        // part grey: it shows as a picture that could not be fetched (an empty square), like
        // anything else that is no picture, and is fetched again on the next visit.
        const bool whole = QXWholePicture::isWhole(*bytes);
        uploadimages_ << (whole ? QImage::fromData(*bytes) : QImage());
        if (whole) QXFaultRepairDAO::strortImage(currentresid_, *bytes);
    }
    // Only the first entry with the current id is marked; another entry with that id stays "0" and
    // is handled by a later pass, from the cache if the picture was stored.
    for (QXTextMap& entry : entries_) {
        if (entry.value(kResid) == currentresid_) {
            entry.insert(kGetImage, QStringLiteral("1"));
            break;
        }
    }
    walk();
}

// The walk ends; what this visit holds so far is still shown.
void QXFaultDetailsViewController::FailedRequest(const QString& error) {
    QXBaseTabItemViewController::FailedRequest(error);
    ShowUploadImage();
}

void QXFaultDetailsViewController::ShowUploadImage() { QXFaultImageStrip::show(scrollview_images_, uploadimages_); }

void QXFaultDetailsViewController::leftButtonClick(pf::Button*) {
    AppDelegate::App()->viewChange(QStringLiteral("id_QXFaultRepairViewController"), QVariant(), true,
                                   QString::fromLatin1(QXPageHub::kPush), QString::fromLatin1(QXPageHub::kFromRight),
                                   QXPageHub::kDuration, this);
}
