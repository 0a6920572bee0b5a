/*
 * A form for one service application (titled 用电申请): six choice buttons, five text fields and one
 * certificate photograph, submitted through the account's QXApplicationRoad. Each choice's list
 * loads by a state word: "all" brings the code tables, then "02" the cities, "03" a city's
 * counties and "04" a county's townships, each reply read by the remembered requestCode_. The road
 * keeps an application whose outcome is still open. On load the form shows it as saved, with a
 * note at the top that pushes the rows down, and each outcome of a submission becomes one alert.
 */
#include "QXBusiAcceotViewController.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "PhotoSource.h"
#include "QXAccountRules.h"
#include "QXAccountViews.h"
#include "QXApplicationRoad.h"
#include "QXBusiAcceptDAO.h"
#include "QXBusiPatterns.h"
#include "QXCertPhoto.h"
#include "QXOpenNotice.h"
#include "QXPickerPanel.h"
#include "QXQxUserDAO.h"
#include "QXSessionExpiry.h"
#include "QXTool.h"
#include "Screen.h"
#include "ScrollView.h"
#include "TapGestureRecognizer.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
using V = QXAccountViews;
// The scroll content and background button height with no note shown; layoutBelowNotice adds
// rowsShift_ to both.
constexpr double kFormHeight = 510;
// The title font size passed to fittingSystemFont, and the margin taken off each side of a choice
// button's content rect.
constexpr double kChoicePoints = 15;
constexpr double kChoiceInset = 4;
// buildViews collects every subview starting at or below this y into rows_, so lbAppNo at y 4
// stays put.
constexpr double kRowsTop = 24; // the first row of choices, with the note hidden

// The storage keys of each choice: code key, and the key its display name goes to.
struct ChoiceKeys { const char* code; const char* name; };
// Indexed by choice type, in the order listOf uses. Only cert type and business type also store a
// display name, and firstFailure checks business type by its name key "reason".
constexpr ChoiceKeys kKeys[] = {{"city", nullptr},           {"county", nullptr},
                                {"township", nullptr},       {"cert_type_code", "cert_name"},
                                {"cons_sort_code", nullptr}, {"request_busi_code", "reason"}};
// Object names of the choice buttons, and the keys form() files their titles under in shown, which
// showOpen reads back.
constexpr const char* kChoiceNames[] = {"btn_city", "btn_county", "btn_township",
                                        "btn_certtype", "btn_constype", "btn_busitype"};
// The request that loads each choice's list, by its state word.
constexpr const char* kListCode[] = {"02", "03", "04", "all", "all", "all"};
// Alert texts. The Earlier* texts are prefixes: submissionEnded appends kFormFiled or
// kFormNotFiled.
const QString kSaved = QStringLiteral("提交成功，请返回！");
const QString kPhotoNotSent = QStringLiteral("申请已提交，证件照片上传失败！");
// It holds a certificate photograph from another phone of the customer's, which a photograph
// from here would replace.
const QString kHoldsAnothers =
    QStringLiteral("申请已提交。该申请已有一张非本机上传的证件照片，无法在本机更换，表单中的证件照片未上传");
const QString kOutcomeUnknown = QStringLiteral("提交结果未知：请在申请列表中查看，或稍后再次提交（不会重复申请）");
const QString kNotKept = QStringLiteral("无法保存申请记录，本次申请未发送，请检查手机存储空间后重试");
const QString kAlreadyFiled = QStringLiteral("该申请已提交成功，无需重复提交，请返回！");
const QString kEarlierFiled = QStringLiteral("上次提交的申请已受理（未重复申请）；");
const QString kEarlierPhotoFailed = QStringLiteral("上次提交的申请已受理，证件照片上传失败；");
const QString kEarlierHoldsAnothers =
    QStringLiteral("上次提交的申请已受理，该申请已有一张非本机上传的证件照片，无法在本机更换；");
// What a 提交 says of the form's entries after settling the earlier application: not filed, or
// filed a moment ago.
const QString kFormNotFiled = QStringLiteral("表单中的修改未提交，如需另行申请请再次提交");
const QString kFormFiled = QStringLiteral("表单中的申请已提交成功，无需重复提交");

// The road is looked up per account, so an application left open belongs to the account logged in.
QString account() { return AppDelegate::App()->currentlogionAccount(); }
// The kind handed to QXOpenNotice for the note and for the photos-wanted text.
constexpr auto kKind = QXOpenSubmission::Kind::ServiceApplication;

} // namespace

// Views, DAO, panel and road are all made in viewDidLoad, not here.
QXBusiAcceotViewController::QXBusiAcceotViewController(QObject* parent) : QXBaseTabItemViewController(parent) {}

// road_ is set only by showOpen, so a controller whose view never loaded has nothing to release.
QXBusiAcceotViewController::~QXBusiAcceotViewController() {
    // An application out still ends, and its answer is kept in the home.
    if (road_) road_->release(this);
}

// Checks in a fixed order and returns the first message. An empty map gives 请选择业务类型！; an empty
// homePhone passes; a one-character contact name fails.
std::optional<QString> QXBusiAcceotViewController::firstFailure(const QXTextMap& v, const QString& mobile,
                                                                const QString& homePhone, const QString& contactName,
                                                                const QString& certNo) {
    // The order of this table decides which missing choice is reported first.
    const struct { const char* key; const char* message; } choices[] = {
        {"reason", "请选择业务类型！"}, {"cons_sort_code", "请选择用户类型！"}, {"cert_type_code", "请选择证件类型！"},
        {"city", "请选择城市！"},       {"county", "请选择区县！"},         {"township", "请选择乡镇或街道！"}};
    for (const auto& c : choices)
        if (!v.contains(QString::fromLatin1(c.key))) return QString::fromUtf8(c.message);
    if (!QXAccountRules::isMobile(mobile)) return QStringLiteral("请输入正确的手机号！");
    if (!homePhone.isEmpty() && !QXBusiPatterns::isFixedLine(homePhone))
        return QStringLiteral("请输入正确固定电话！");
    // size() counts UTF-16 units, so a two-character Chinese name passes.
    if (contactName.size() < 2) return QStringLiteral("联系人名称不能少于2个字符，请重新输入！");
    if (certNo.size() < 2) return QStringLiteral("请输入正确的证件号码！");
    // Only cert type code "01" gets the identity-number rule; any other type accepts any number of
    // two or more characters.
    if (v.value(QStringLiteral("cert_type_code")) == QLatin1String("01") &&
        !QXAccountRules::isIdentityNumber(certNo))
        return QStringLiteral("请输入正确的身份证号码！");
    return std::nullopt;
}

// --- views ------------------------------------------------------------------------------

void QXBusiAcceotViewController::viewDidLoad() {
    QXBaseTabItemViewController::viewDidLoad();
    view()->setObjectName(QStringLiteral("QXBusiAcceotViewController"));
    // Must come before the loop below and before showOpen, which both use the widgets made here.
    buildViews();
    CreateNavTitle(QStringLiteral("用电申请"));
    CreateNavButton(BackButton);
    // Each choice button is found by its tag, kChoiceTag plus its type.
    for (int i = 0; i < 6; ++i) {
        QWidget* b = pf::viewWithTag(view(), kChoiceTag + i);
        pf::Layer* layer = pf::Layer::of(b);
        layer->setCornerRadius(4);
        layer->setBorderWidth(0.5);
        layer->setBorderColor(QColor(180, 187, 192));
        layer->setMasksToBounds(true);
    }
    // The panel reports a confirmed or cancelled row to DlgSelectedEvent, which reads it against
    // currPickerType_.
    panel_ = new QXPickerPanel(view(), pf::Screen::height() / 2 - 90,
                               [this](bool confirmed, int row) { DlgSelectedEvent(confirmed, row); });
    busiDao_ = new QXBusiAcceptDAO(this);
    busiDao_->setDelegate(this);
    photos_ = new pf::PhotoSource(this, [this](const pf::PickedPhoto& photo) { showPhoto(photo.image, photo.crop); });
    // The province is the only preset value; choices add their keys as they are made.
    busiValue_ = {{QStringLiteral("province"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode)}};
    const QList<QXQxUser> users = QXQxUserDAO().resultSet();
    // Prefills the mobile number with the first stored user's phone; showOpen, which runs next,
    // overwrites it with a saved application's value.
    if (!users.isEmpty()) txtMobile_->setText(users.first().USER_PHONE());
    // The 640 x 1136-pixel screen.
    if (pf::Screen::size() * pf::Screen::scale() == QSizeF(640, 1136))
        if (QWidget* v = pf::viewWithTag(view(), 8090)) pf::setY(v, pf::y(v) + 5);
    showOpen();
    // Only the code tables are asked for here; their reply asks for the cities.
    loads_.request(QStringLiteral("all"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode));
}

void QXBusiAcceotViewController::buildViews() {
    const double w = pf::Screen::width(), h = pf::Screen::height();
    // The form starts 64 points down, below the navigation bar.
    scroll_ = new pf::ScrollView(QRectF(0, 64, w, h - 64));
    scroll_->setObjectName(QStringLiteral("scroll_backscroll"));
    pf::addSubview(view(), scroll_);
    scroll_->setContentSize(QSizeF(w, kFormHeight));
    QWidget* form = scroll_;
    // A full-size button behind every control: tapping empty form space ends editing and hides the
    // picker.
    back_ = V::button(form, "control_backview", QRectF(0, 0, w, kFormHeight), QString());
    back_->onTouchUpInside(this, [this] { oncontroltap(); });
    V::label(form, "lbAppNo", QRectF(10, 4, w - 20, 20), QString(), 12);

    const char* choiceLabels[] = {"业务类型", "用户类型", "证件类型", "城市", "区县", "乡镇/街道"};
    // Maps grid position to choice type, so position 0 shows the business type.
    const int order[] = {Business, ConsSort, CertType, City, County, Township};
    const double half = (w - 30) / 2;
    for (int i = 0; i < 6; ++i) {
        // Two columns, 50 points per row. For example, i = 3 (City) gives x = 20 + half and y = 24
        // + 50 = 74.
        const double x = 10 + (i % 2) * (half + 10), y = kRowsTop + (i / 2) * 50;
        V::label(form, "lb_choice", QRectF(x, y, half, 16), QString::fromUtf8(choiceLabels[i]), 12);
        auto* b = V::button(form, kChoiceNames[order[i]], QRectF(x, y + 18, half, 30), QString(), 14);
        b->setTitleColor(QColor(0x33, 0x33, 0x33));
        pf::setBackgroundColor(b, Qt::white);
        pf::setTag(b, kChoiceTag + order[i]);
        b->onTouchUpInside(this, [this, b] { onPickerButtonPress(b); });
    }
    struct { QPointer<pf::TextField>* field; const char* name; const char* placeholder; V::Input input; } fields[] = {
        {&txtContactName_, "txtContactName", "联系人", V::Input::Text},
        {&txtMobile_, "txtMobile", "手机号码", V::Input::Phone},
        {&txtHomePhone_, "txtHomePhone", "固定电话（可不填）", V::Input::Phone},
        {&txtelec_addr_, "txtelec_addr", "用电地址", V::Input::Text},
        {&txtCertNo_, "txtCertNo", "证件号码", V::Input::Text},
    };
    // Fields sit 36 apart from y 176, so y ends at 356. The photo row goes at 358 and the submit
    // button at 446, ending at 486, inside kFormHeight.
    double y = 176;
    for (const auto& f : fields) {
        *f.field = V::field(form, f.name, QRectF(10, y, w - 20, 32), QString::fromUtf8(f.placeholder), nullptr, f.input);
        (*f.field)->setBorderStyle(pf::TextField::BorderStyle::RoundedRect);
        y += 36;
    }
    auto* photoRow = V::view(form, "view_photo", QRectF(10, y + 2, w - 20, 80));
    pf::setTag(photoRow, 8090);
    V::label(photoRow, "lb_photo", QRectF(0, 0, 120, 20), QStringLiteral("证件照片（点击选择）"), 12);
    productImage_ = new pf::ImageView(QRectF(0, 20, 60, 60));
    productImage_->setObjectName(QStringLiteral("productImage"));
    pf::setBackgroundColor(productImage_, QColor(0xdd, 0xdd, 0xdd));
    pf::setUserInteractionEnabled(productImage_, true);
    pf::addSubview(photoRow, productImage_);
    new pf::TapGestureRecognizer(productImage_, [this](pf::GestureRecognizer*) { UesrImageClicked(); });
    V::button(photoRow, "btncard_image", QRectF(70, 20, 60, 60), QString());
    btn_lastsubmit_ = V::button(form, "btn_lastsubmit", QRectF(10, y + 90, w - 20, 40), QStringLiteral("提 交"), 17);
    btn_lastsubmit_->setTitleColor(Qt::white);
    pf::Layer::of(btn_lastsubmit_)->setCornerRadius(4);
    btn_lastsubmit_->onTouchUpInside(this, [this] { btbSubmit(); });
    // Everything made so far at or below kRowsTop moves with the note; the note label below is
    // made afterwards and is not included.
    for (QWidget* v : pf::subviews(form))
        if (pf::y(v) >= kRowsTop) rows_ << v;
    lb_opensubmission_ = QXOpenNotice::label(form, QPointF(10, 4), w - 20);
}

// The note is shown whole at the form's top, over lbAppNo: the rows below it move down
// to clear it, and back once it is gone.
void QXBusiAcceotViewController::layoutBelowNotice() {
    // Where the rows should start: kRowsTop with the note hidden, otherwise 4 below its bottom.
    const double top =
        lb_opensubmission_->isHidden() ? kRowsTop : std::max(kRowsTop, pf::frame(lb_opensubmission_).bottom() + 4);
    // Only the change from the current shift is applied. A note ending at 40 gives top 44 and by
    // 20; hiding it later gives by -20.
    const double by = top - kRowsTop - rowsShift_;
    if (by == 0) return;
    rowsShift_ += by;
    for (QWidget* v : std::as_const(rows_))
        if (v) pf::setY(v, pf::y(v) + by);
    // Background and content grow with the shift, so the submit button stays reachable.
    pf::setHeight(back_, kFormHeight + rowsShift_);
    scroll_->setContentSize(QSizeF(pf::width(scroll_), kFormHeight + rowsShift_));
}

void QXBusiAcceotViewController::viewDidAppear(bool animated) {
    QXBaseTabItemViewController::viewDidAppear(animated);
    // The submit colour is read from the app each time the form appears.
    pf::setBackgroundColor(btn_lastsubmit_, AppDelegate::App()->getsetColor());
}

// --- choices ----------------------------------------------------------------------------

QList<QXTextMap>& QXBusiAcceotViewController::listOf(int type) {
    QList<QXTextMap>* lists[] = {&dicCity_, &dicCounty_, &dicStreet_, &cert_type_, &cons_sort_type_, &request_busi_type_};
    // qBound keeps an out-of-range type on the nearest list instead of indexing past the array.
    return *lists[qBound(0, type, 5)];
}

// The choice buttons are half the form wide: a long title (an unknown code with all its
// digits) is drawn smaller rather than cut.
void QXBusiAcceotViewController::SetButtonTitleByTagId(int id, const QString& title) {
    auto* b = qobject_cast<pf::Button*>(pf::viewWithTag(view(), kChoiceTag + id));
    if (!b) return;
    b->setTitle(title);
    // The room left inside the outline; the title is fitted to it, with kChoicePoints and 10
    // passed as sizes.
    const double room = b->contentRectForBounds(b->rect()).width() - 2 * kChoiceInset; // clear of the outline
    b->setFont(pf::fittingSystemFont(title, room, kChoicePoints, 10));
}

void QXBusiAcceotViewController::clearButtonTextWithTag(int id) { SetButtonTitleByTagId(id, QString()); }

void QXBusiAcceotViewController::nameFromList(int type) {
    // Acts only on a type still titled as unknown; a choice the customer made meanwhile keeps its
    // title.
    if (!untitled_.remove(type)) return;
    const QString code = busiValue_.value(QString::fromLatin1(kKeys[type].code));
    if (!code.isEmpty()) SetButtonTitleByTagId(type, QXPickerPanel::titleOf(code, listOf(type)));
}

void QXBusiAcceotViewController::onPickerButtonPress(pf::Button* sender) {
    // The type comes from the button's tag, clamped to the six choices.
    currPickerType_ = qBound(0, pf::tag(sender) - kChoiceTag, 5);
    const QString listCode = QString::fromLatin1(kListCode[currPickerType_]);
    // With its list still empty, loads_.offerAgain may take the tap; otherwise the panel opens
    // with whatever the list holds.
    if (listOf(currPickerType_).isEmpty() && loads_.offerAgain(this, listCode)) return;
    const QString codeKey = QString::fromLatin1(kKeys[currPickerType_].code);
    // The panel opens on the saved code's row; cert type with nothing chosen opens on row 1.
    int row = 0;
    if (busiValue_.contains(codeKey))
        row = QXPickerPanel::GetDicIndexByCode(busiValue_.value(codeKey), listOf(currPickerType_));
    else if (currPickerType_ == CertType)
        row = 1;
    panel_->show(listOf(currPickerType_), row);
}

void QXBusiAcceotViewController::DlgSelectedEvent(bool confirmed, int row) {
    const QList<QXTextMap>& list = listOf(currPickerType_);
    // Cancel, or a row outside the list, leaves the choice as it was.
    if (!confirmed || row < 0 || row >= list.size()) return;
    const QString code = list.at(row).value(QStringLiteral("code"));
    const QString value = list.at(row).value(QStringLiteral("value"));
    const ChoiceKeys& keys = kKeys[currPickerType_];
    // A chosen value is named now, so a later list reply does not rename it.
    untitled_.remove(currPickerType_);
    busiValue_.insert(QString::fromLatin1(keys.code), code);
    if (keys.name) busiValue_.insert(QString::fromLatin1(keys.name), value);
    // A new city voids county and township: their values, titles and lists are cleared, and the
    // new city's counties are asked for. A new county does the same for townships.
    if (currPickerType_ == City) {
        busiValue_.remove(QStringLiteral("county"));
        busiValue_.remove(QStringLiteral("township"));
        clearButtonTextWithTag(County);
        clearButtonTextWithTag(Township);
        dicCounty_.clear();
        dicStreet_.clear();
        loads_.request(QStringLiteral("03"), code);
    } else if (currPickerType_ == County) {
        busiValue_.remove(QStringLiteral("township"));
        clearButtonTextWithTag(Township);
        dicStreet_.clear();
        loads_.request(QStringLiteral("04"), code);
    }
    SetButtonTitleByTagId(currPickerType_, value);
}

void QXBusiAcceotViewController::oncontroltap() {
    pf::endEditing(view());
    panel_->hide();
}

void QXBusiAcceotViewController::request(const QString& code, const QString& regionCode) {
    // The code is kept so SuccessRequest reads the reply as that list; a later request replaces
    // it.
    requestCode_ = code;
    busiDao_->RequestDataV1(AppDelegate::App()->sessionKey(), code, regionCode);
}

// --- submitting -------------------------------------------------------------------------

QXTextMap QXBusiAcceotViewController::currentValues() const {
    // The typed texts go over the choice values, so a text key wins over a same-named stored key.
    QXTextMap values = busiValue_;
    values.insert(QStringLiteral("addr"), txtelec_addr_->text());
    values.insert(QStringLiteral("cert_no"), txtCertNo_->text());
    values.insert(QStringLiteral("mobile"), txtMobile_->text());
    values.insert(QStringLiteral("homephone"), txtHomePhone_->text());
    values.insert(QStringLiteral("cons_name"), txtContactName_->text());
    return values;
}

QList<QByteArray> QXBusiAcceotViewController::currentPhotos() const {
    // The form holds one photograph at most.
    return photo_.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{photo_};
}

QXSubmissionRoad::Form QXBusiAcceotViewController::form() {
    QXSubmissionRoad::Form f;
    f.values = currentValues();
    // Titles are saved beside the codes, so a reopened form shows what the customer saw.
    for (int i = 0; i < 6; ++i) {
        auto* b = qobject_cast<pf::Button*>(pf::viewWithTag(view(), kChoiceTag + i));
        f.shown.insert(QString::fromLatin1(kChoiceNames[i]), b ? b->title() : QString());
    }
    f.photos = currentPhotos();
    // The failure is worked out at submit time; the road answers Invalid with it.
    f.failure = firstFailure(busiValue_, txtMobile_->text(), txtHomePhone_->text(), txtContactName_->text(),
                             txtCertNo_->text());
    return f;
}

const std::optional<QXOpenSubmission>& QXBusiAcceotViewController::openSubmission() const {
    // A static empty value gives a valid reference before showOpen has set road_.
    static const std::optional<QXOpenSubmission> none;
    return road_ ? road_->open() : none;
}

// What the account left open is shown as it was saved, with where it stands.
void QXBusiAcceotViewController::showOpen() {
    // The road outlives this controller; the destructor only releases it.
    road_ = QXApplicationRoad::of(account());
    // The road calls back to refresh the note and to report each outcome.
    road_->show(this, [this] { showNotice(); }, [this](QXSubmissionRoad::Outcome o) { submissionEnded(o); });
    if (const auto& open = road_->open()) {
        road_->shownAsSaved();
        const QXTextMap& v = open->values;
        // The saved values replace busiValue_ whole, province included.
        busiValue_ = v;
        // An earlier version's record kept the codes alone: each is said as unknown until its
        // list names it.
        for (int i = 0; i < 6; ++i) {
            QString title = open->shown.value(QString::fromLatin1(kChoiceNames[i]));
            const QString code = v.value(QString::fromLatin1(kKeys[i].code));
            // A code saved without a title shows as unknown and is marked in untitled_, so
            // nameFromList names it when its list arrives.
            if (title.isEmpty() && !code.isEmpty()) {
                untitled_.insert(i);
                title = QXPickerPanel::unknownTitle(code);
            }
            SetButtonTitleByTagId(i, title);
        }
        const std::pair<pf::TextField*, const char*> texts[] = {{txtContactName_, "cons_name"}, {txtMobile_, "mobile"},
                                                                {txtHomePhone_, "homephone"}, {txtelec_addr_, "addr"},
                                                                {txtCertNo_, "cert_no"}};
        for (const auto& [field, key] : texts) field->setText(v.value(QString::fromLatin1(key)));
        // One lost or damaged is not shown: it is to be chosen again.
        if (!open->photos.isEmpty() && !open->photos.first().damaged()) {
            photo_ = open->photos.first().bytes;
            // The restored photograph counts as chosen, as one picked here would.
            isImageChanged_ = true;
            productImage_->setImage(QPixmap::fromImage(QImage::fromData(photo_, "JPEG")));
        }
    }
    // Runs with or without an open application, so the note and the row layout always match the
    // road.
    showNotice();
}

void QXBusiAcceotViewController::showNotice() {
    QXOpenNotice::show(lb_opensubmission_, kKind, road_->open(), road_->damaged());
    // The note's new height decides how far the rows move, so the layout follows the note.
    layoutBelowNotice();
}

void QXBusiAcceotViewController::btbSubmit() {
    // Editing ends before form() reads the fields.
    pf::endEditing(view());
    road_->submit(form());
}

void QXBusiAcceotViewController::submissionEnded(QXSubmissionRoad::Outcome outcome) {
    using O = QXSubmissionRoad::Outcome;
    // Beside the earlier application settled: what became of the form's entries.
    const auto formPart = [this] { return road_->formFiled() ? kFormFiled : kFormNotFiled; };
    switch (outcome) {
    // Shows the validation message of the form the road holds.
    case O::Invalid: return FailAlertView(road_->form().failure.value_or(QString()));
    case O::Filed:
    case O::FiledKeepingOthers:
    case O::FiledOverLimit: return FailAlertView(kSaved); // it holds one photograph: the one shown
    case O::FiledHoldingAnothers: return FailAlertView(kHoldsAnothers);
    case O::AlreadyFiled: return FailAlertView(kAlreadyFiled);
    // Tells what became of the earlier application, then of the form's entries.
    case O::EarlierFiled: return FailAlertView(kEarlierFiled + formPart());
    case O::EarlierHoldingAnothers: return FailAlertView(kEarlierHoldsAnothers + formPart());
    case O::EarlierPhotoFailed:
    case O::EarlierOverLimit: return FailAlertView(kEarlierPhotoFailed + formPart()); // an application holds one: never over
    case O::Refused: return FailAlertView(QStringLiteral("提交失败！"));
    case O::Unknown: return FailAlertView(kOutcomeUnknown);
    case O::PhotoFailed: return FailAlertView(kPhotoNotSent);
    // The text names the photographs to be chosen again for this kind.
    case O::PhotosDamaged: return FailAlertView(QXOpenNotice::photosWanted(kKind, road_->open()));
    case O::NothingSent: return FailAlertView(QString::fromUtf8(QXTool::kNetworkFailureText));
    case O::NotKept: return FailAlertView(kNotKept);
    }
}

void QXBusiAcceotViewController::SuccessRequest(const QByteArray& data) {
    ViewDidFinishLoad();
    const std::optional<QXBusiReply> reply = QXBusiAcceptDAO::ParseRequestData(data);
    // An expired session is handled by QXSessionExpiry alone; no list is read.
    if (reply && QXSessionExpiry::expireFullyOn(reply->result, this)) return;
    // A reply that is missing or does not fit requestCode_ counts as a failed load.
    if (!QXListLoads::arrived(requestCode_, reply)) {
        listFailed();
        return;
    }
    const QXBusiReply* r = &*reply;
    loads_.succeeded(requestCode_);
    // A form showing an open application has its region chosen: the lists below it come too.
    const auto next = [this](const char* code, const char* key) {
        if (busiValue_.contains(QString::fromLatin1(key)))
            loads_.request(QString::fromLatin1(code), busiValue_.value(QString::fromLatin1(key)));
    };
    // Loads are chained: all, then 02, then 03 only if a city is saved, then 04 only if a county
    // is. A reopened form with both saved makes four loads in turn.
    if (requestCode_ == QLatin1String("all")) {
        // A table missing from the reply becomes an empty list, which a tap on its button offers
        // to load again.
        cert_type_ = r->cert_type_code.value_or(QList<QXTextMap>());
        cons_sort_type_ = r->cust_type_code.value_or(QList<QXTextMap>());
        request_busi_type_ = r->request_busi_code.value_or(QList<QXTextMap>());
        for (const int type : {CertType, ConsSort, Business}) nameFromList(type);
        loads_.request(QStringLiteral("02"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode));
    } else if (requestCode_ == QLatin1String("02")) {
        dicCity_ = r->addr.value_or(QList<QXTextMap>());
        nameFromList(City);
        next("03", "city");
    } else if (requestCode_ == QLatin1String("03")) {
        dicCounty_ = r->addr.value_or(QList<QXTextMap>());
        nameFromList(County);
        next("04", "county");
    } else if (requestCode_ == QLatin1String("04")) {
        dicStreet_ = r->addr.value_or(QList<QXTextMap>());
        nameFromList(Township);
    }
}

void QXBusiAcceotViewController::FailedRequest(const QString& error) {
    // A transport failure is handled like an unreadable reply.
    QXBaseTabItemViewController::FailedRequest(error);
    listFailed();
}

void QXBusiAcceotViewController::listFailed() {
    // Without the code tables the cities still come, as the form goes on without them.
    loads_.failed(this, [this](const QString& code) {
        // A failed "all" would otherwise end the chain before the cities.
        if (code == QLatin1String("all") && dicCity_.isEmpty())
            loads_.request(QStringLiteral("02"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode));
    });
}

// --- photograph -------------------------------------------------------------------------

void QXBusiAcceotViewController::UesrImageClicked() {
    // A picked photograph comes back through the callback given in viewDidLoad to showPhoto.
    photos_->ask(this, QStringLiteral("选择证件照片"));
}

void QXBusiAcceotViewController::showPhoto(const QImage& image, const QRect& crop) {
    isImageChanged_ = true;
    const QImage shown = QXCertPhoto::cropImage(image, crop);
    // The cropped image is stored as bytes decoded from its base64 text; showOpen reads saved
    // bytes back as JPEG.
    photo_ = QByteArray::fromBase64(QXCertPhoto::imageToBase64(shown).toLatin1());
    productImage_->setImage(QPixmap::fromImage(shown));
}

void QXBusiAcceotViewController::leftButtonClick(pf::Button*) {
    // Back leads to the application list page, pushed from the right.
    AppDelegate::App()->viewChange(QStringLiteral("id_QXBusiList2ViewController"), QVariant(), true,
                                   QString::fromLatin1(QXPageHub::kPush), QString::fromLatin1(QXPageHub::kFromRight),
                                   QXPageHub::kDuration, this);
}
