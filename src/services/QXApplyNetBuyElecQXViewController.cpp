/*
 * A form for applying for online electricity purchase. On load it asks for the bound account's
 * customer record, fills the form from it, then loads certificate types, cities, counties and
 * townships one after another through loads_. Pickers fill the region and certificate fields from
 * those lists. UpdateCons compares the entries with the record, checks them in a fixed order and
 * builds the content to send. requestCode_ names the single reply awaited, and SuccessRequest and
 * FailedRequest route on it. An application whose answer was lost stays in open_; sending the same
 * content again first asks the service whether the number still applies, so nothing is filed
 * twice.
 */
#include "QXApplyNetBuyElecQXViewController.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Image.h"
#include "Label.h"
#include "Layer.h"
#include "QXAccountRules.h"
#include "QXAccountViews.h"
#include "QXApplyNetBuyElecDealViewController.h"
#include "QXBusiAcceptDAO.h"
#include "QXBusiPatterns.h"
#include "QXLoadRetry.h"
#include "QXNetBuyCheck.h"
#include "QXNetBuyCheckReply.h"
#include "QXNetRequest.h"
#include "QXPickerPanel.h"
#include "QXQxUserDAO.h"
#include "QXTool.h"
#include "QXXmlDocument.h"
#include "Screen.h"
#include "ScrollView.h"
#include "TextField.h"
#include "View.h"
#include "WebView.h"

namespace {
using V = QXAccountViews;
// This is both the scroll content height and the form height. Rows start at y 8 and step by 38:
// after the number row and nine field rows y is 388, and the submit button then spans 428 to 468,
// inside 510.
constexpr double kFormHeight = 510;
// These are the submit button's colours with the agreement ticked and unticked; AgreeOrNotAgree
// switches between them.
const QColor kSubmitOn(66, 179, 34);
const QColor kSubmitOff(191, 191, 191);

// This text is shown whenever the submission's reply, or the check's reply, fails or cannot be
// read.
const QString kOutcomeUnknown =
    QStringLiteral("提交结果未知：请在用户绑定列表中查看网上购电状态，或稍后再次提交（不会重复申请）");

// The number may no longer apply after a submission whose answer was lost: the service
// holds that application, whatever words its refusal uses.
const QString kFiledBefore = QStringLiteral("网上购电申请已提交，请在用户绑定列表中查看办理状态");

// Where the number and the telephone go in an open application's values.
constexpr const char* kTelKey = "tel";
// The telephone and the number sit in open_->values beside the content, so comparing values
// compares all three. submit takes both out again before sending.
constexpr const char* kConsNoKey = "consno";

// The bounds are inclusive and counted in QString units, so an empty text fails 1..240 and a
// 241-character text fails as well.
bool within(const QString& text, int low, int high) { return text.size() >= low && text.size() <= high; }
} // namespace

QXApplyNetBuyElecQXViewController::QXApplyNetBuyElecQXViewController(QObject* parent)
    : QXBaseTabItemViewController(parent) {}

QXApplyNetBuyElecQXViewController::~QXApplyNetBuyElecQXViewController() = default;

// --- rules ------------------------------------------------------------------------------

std::pair<bool, bool> QXApplyNetBuyElecQXViewController::compare(const Entries& e,
                                                                 const std::optional<QXAppConsInform>& p,
                                                                 const std::optional<QString>& userPhone) {
    // With no record, every field is unset, so every compared row counts as changed.
    const QXAppConsInform none;
    const QXAppConsInform& c = p ? *p : none;
    // The record's own number, else the customer's.
    std::optional<QString> contact = userPhone;
    // The contact row uses the record's number when it is not empty, else the registered user's
    // phone. When neither exists the row is skipped.
    if (c.contactnumber && !c.contactnumber->isEmpty()) contact = *c.contactnumber;
    const struct { const QString& field; std::optional<QString> prefilled; bool compared; } rows[] = {
        {e.consname, c.consname, true},         {e.city, c.city, true},
        {e.country, c.country, true},           {e.address, c.address, true},
        {e.contactperson, c.contactperson, true}, {e.contactnumber, contact, contact.has_value()},
        {e.certtype, c.certtype, true},         {e.certno, c.certno, true},
    };
    // Returns {changed, empty}. The first row whose value is unset or differs returns changed at
    // once, carrying only the emptiness seen before it. For example, a record matching in every
    // row with an empty address gives {false, true}, which UpdateCons answers with "请完善填写项".
    bool empty = false;
    for (const auto& r : rows) {
        if (!r.compared) continue;
        if (!r.prefilled || *r.prefilled != r.field) return {true, empty};
        if (r.field.isEmpty()) empty = true;
    }
    return {false, empty};
}

// Checks run in field order and only the first failure is reported; changed does nothing but pick
// the wording of the name message.
std::optional<QString> QXApplyNetBuyElecQXViewController::firstFailure(const Entries& e, bool changed) {
    if (!within(e.consname, 1, 240))
        return changed ? QStringLiteral("用户名称长度过长,应在1-240个字符间")
                       : QStringLiteral("用户用户名称长度过长,应在1-240个字符间");
    if (e.city.isEmpty()) return QStringLiteral("请选择您用电所在城市");
    if (e.country.isEmpty()) return QStringLiteral("请选择您用电所在区县");
    if (!within(e.address, 1, 240)) return QStringLiteral("请填写您的详细地址");
    if (!within(e.contactperson, 1, 10)) return QStringLiteral("联系人长度过长,应在1-10个字符间");
    // A telephone passes if it is either a mobile or a fixed-line number.
    if (!QXAccountRules::isMobile(e.contactnumber) && !QXBusiPatterns::isFixedLine(e.contactnumber))
        return QStringLiteral("联系电话有误");
    if (e.certtype.isEmpty()) return QStringLiteral("请选择您填写证件的类型");
    // An identity card must match the identity pattern and be 15 or 18 characters long; any other
    // certificate type only needs 1 to 40 characters.
    if (e.certtype == QStringLiteral("居民身份证")) {
        if (!QXAccountRules::isIdentityNumber(e.certno) ||
            (e.certno.size() != 15 && e.certno.size() != 18))
            return QStringLiteral("您填写的身份证号有误");
    } else if (!within(e.certno, 1, 40)) {
        return QStringLiteral("证件号码有误,号码长度应在1-40个字符间");
    }
    return std::nullopt;
}

// --- views ------------------------------------------------------------------------------

void QXApplyNetBuyElecQXViewController::viewDidLoad() {
    QXBaseTabItemViewController::viewDidLoad();
    view()->setObjectName(QStringLiteral("QXApplyNetBuyElecQXViewController"));
    buildViews();
    CreateNavTitle(QStringLiteral("网上购电申请"));
    CreateNavButton(BackButton);
    // The picker panel reports every close, confirmed or not, to DlgSelectedEvent.
    panel_ = new QXPickerPanel(view(), pf::Screen::height() / 2 - 90 + QXPickerPanel::kButtonTop,
                               [this](bool confirmed, int row) { DlgSelectedEvent(confirmed, row); });
    // busiValue_ always carries the province code, and the pickers add their chosen codes to it.
    busiValue_ = {{QStringLiteral("province"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode)}};
    busiDao_ = new QXBusiAcceptDAO(this);
    busiDao_->setDelegate(this);
    // Without a bound account the number shows "-" and no record is asked. The region lists are
    // first requested from the record's reply or its retry.
    if (currentUser_) {
        lb_consno_->setText(currentUser_->CONSNO());
        tf_consname_->setText(currentUser_->CONSNAME());
    } else {
        lb_consno_->setText(QStringLiteral("-"));
    }
    const QList<QXQxUser> users = QXQxUserDAO().resultSet(QString());
    // The first registered user is kept for its phone, the fallback contact number in fillFrom and
    // compare.
    if (!users.isEmpty()) regCurrentuser_ = users.first();
    if (currentUser_) requestConsInform();
}

void QXApplyNetBuyElecQXViewController::viewDidAppear(bool animated) {
    QXBaseTabItemViewController::viewDidAppear(animated);
    pf::WebView::prepare(); // its agreement is a web page
}

void QXApplyNetBuyElecQXViewController::requestConsInform() {
    // requestCode_ is set before sending so SuccessRequest and FailedRequest know which reply
    // arrives.
    requestCode_ = QStringLiteral("consinform");
    busiDao_->RequstConsInform(AppDelegate::App()->sessionKey(), currentUser_->CONSNO());
}

void QXApplyNetBuyElecQXViewController::consInformFailed() {
    // The first action asks for the record again. The second starts the list loads just as a
    // readable record reply would.
    QXLoadRetry::offer(this, [this] { requestConsInform(); },
                       [this] { loads_.request(QStringLiteral("all"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode)); });
}

void QXApplyNetBuyElecQXViewController::buildViews() {
    const double w = pf::Screen::width(), h = pf::Screen::height();
    scroll_ = new pf::ScrollView(QRectF(0, 64, w, h - 64));
    scroll_->setObjectName(QStringLiteral("scroll_backscroll"));
    scroll_->setContentSize(QSizeF(w, kFormHeight));
    pf::addSubview(view(), scroll_);
    QWidget* form = V::view(scroll_, "control_backcontrol", QRectF(0, 0, w, kFormHeight));
    // This full-form button lies under the fields; tapping outside a field hits it and ends
    // editing.
    V::button(form, "btn_backpanel", QRectF(0, 0, w, kFormHeight), QString())
        ->onTouchUpInside(this, [this] { backpanelTap(); });

    // The label column is 76 wide, fields start at x 86, and they take the remaining width minus a
    // 10-point margin.
    const double lw = 76, fx = 10 + lw, fw = w - fx - 10, rowH = 38;
    double y = 8;
    auto label = [&](const char* text) {
        V::label(form, "lb_caption", QRectF(10, y, lw, 32), QString::fromUtf8(text), 14);
    };
    label("用电户号");
    lb_consno_ = V::label(form, "lb_consno", QRectF(fx, y, fw, 32), QString(), 15);
    y += rowH;
    // pickerTag indexes the button names, listOf and the load codes; -1 means a typed field. The
    // township row has no field, only a picker button; the certificate type's text goes in
    // tf_tel_.
    struct Row { QPointer<pf::TextField>* field; const char* name; const char* caption; int pickerTag; V::Input input; };
    const Row rows[] = {
        {&tf_consname_, "tf_consname", "用户名称", -1, V::Input::Text},
        {&tf_city_, "tf_city", "所在城市", City, V::Input::Text},
        {&tf_country_, "tf_country", "所在区县", County, V::Input::Text},
        {nullptr, "tf_town", "乡镇街道", Township, V::Input::Text},
        {&tf_detailaddress_, "tf_detailaddress", "详细地址", -1, V::Input::Text},
        {&tf_contactperson_, "tf_contactperson", "联系人", -1, V::Input::Text},
        {&tf_contactnum_, "tf_contactnum", "联系电话", -1, V::Input::Phone},
        {&tf_tel_, "tf_tel", "证件类型", CertType, V::Input::Text},
        {&tf_cert_no_, "tf_cert_no", "证件号码", -1, V::Input::Text},
    };
    for (const Row& r : rows) {
        label(r.caption);
        if (r.field) {
            *r.field = V::field(form, r.name, QRectF(fx, y, fw, 32), QString(), nullptr, r.input);
            (*r.field)->setBorderStyle(pf::TextField::BorderStyle::RoundedRect);
        }
        // The picker button lies over its field at the same frame, so a tap opens the picker
        // instead of the keyboard. Its tag is kPickerTag plus the type, which pickerSelect
        // subtracts again.
        if (r.pickerTag >= 0) {
            static const char* names[] = {"btn_pick_city", "btn_pick_county", "btn_pick_town", "btn_pick_certtype"};
            pf::Button* trigger = V::button(form, names[r.pickerTag], QRectF(fx, y, fw, 32),
                                            r.field ? QString() : QStringLiteral("选择乡镇/街道"), 14);
            // With no field beneath it, the township button is given a field's look and its own
            // title.
            if (!r.field) {
                trigger->setTitleColor(QColor(0x33, 0x33, 0x33));
                pf::Layer::of(trigger)->setBackgroundColor(Qt::white);
                pf::Layer::of(trigger)->setCornerRadius(4);
            }
            pf::setTag(trigger, kPickerTag + r.pickerTag);
            trigger->onTouchUpInside(this, [this, trigger] { pickerSelect(trigger); });
        }
        y += rowH;
    }
    img_yesnoimg_ = V::button(form, "img_yesnoimg", QRectF(10, y + 4, 24, 24), QString());
    img_yesnoimg_->setImage(pf::Image::named(QStringLiteral("blueChose_ok.png")));
    img_yesnoimg_->onTouchUpInside(this, [this] { AgreeOrNotAgree(); });
    V::label(form, "lb_agree", QRectF(38, y + 4, 60, 24), QStringLiteral("我已阅读"), 13);
    pf::Button* deal = V::button(form, "btn_deal", QRectF(96, y + 4, 140, 24), QStringLiteral("《网上购电协议》"), 13);
    deal->setTitleColor(QColor(0, 102, 204));
    deal->onTouchUpInside(this, [this] { showapplynetbuedeal(); });
    btn_submit_ = V::button(form, "btn_submit", QRectF(10, y + 40, w - 20, 40), QStringLiteral("提交申请"), 17);
    btn_submit_->setTitleColor(Qt::white);
    pf::Layer::of(btn_submit_)->setCornerRadius(4);
    pf::Layer::of(btn_submit_)->setBackgroundColor(kSubmitOn);
    btn_submit_->onTouchUpInside(this, [this] { UpdateCons(); });
}

// --- replies ----------------------------------------------------------------------------

void QXApplyNetBuyElecQXViewController::askRegions(const QString& code, const QString& regionCode) {
    requestCode_ = code;
    busiDao_->RequestDataV1(AppDelegate::App()->sessionKey(), code, regionCode);
}

void QXApplyNetBuyElecQXViewController::SuccessRequest(const QByteArray& data) {
    ViewDidFinishLoad();
    // The submission reply is not checked here because outcome records open_'s state first and
    // checks the session itself.
    if (requestCode_ != QLatin1String("confirmsub") && sessionEnded(data)) return;
    if (requestCode_ == QLatin1String("consinform")) {
        updateCons_ = QXBusiAcceptDAO::parseConsinform(data);
        // An unreadable record offers a retry. A readable one fills the form and starts the chain
        // with "all" (certificate types).
        if (!updateCons_) return consInformFailed();
        fillFrom(*updateCons_);
        loads_.request(QStringLiteral("all"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode));
        return;
    }
    if (requestCode_ == QLatin1String("confirmsub")) {
        outcome(data);
        return;
    }
    if (requestCode_ == QLatin1String("checkfiled")) {
        afterCheckFiled(data);
        return;
    }
    const auto reply = QXBusiAcceptDAO::ParseRequestData(data);
    // A reply that does not count as arrived goes to listFailed; otherwise loads_ marks the code
    // done.
    if (!QXListLoads::arrived(requestCode_, reply)) return listFailed();
    loads_.succeeded(requestCode_);
    const QList<QXTextMap> addr = reply->addr.value_or(QList<QXTextMap>());
    // The chain runs all, then 02 (cities of the province), then 03 and 04 only when busiValue_
    // already holds a chosen city or county. At first load it therefore stops at cities, and
    // picking asks for the rest in DlgSelectedEvent.
    if (requestCode_ == QLatin1String("all")) {
        cert_type_ = reply->cert_type_code.value_or(QList<QXTextMap>());
        loads_.request(QStringLiteral("02"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode));
    } else if (requestCode_ == QLatin1String("02")) {
        dicCity_ = addr;
        if (busiValue_.contains(QStringLiteral("city")))
            loads_.request(QStringLiteral("03"), busiValue_.value(QStringLiteral("city")));
    } else if (requestCode_ == QLatin1String("03")) {
        dicCounty_ = addr;
        if (busiValue_.contains(QStringLiteral("county")))
            loads_.request(QStringLiteral("04"), busiValue_.value(QStringLiteral("county")));
    } else if (requestCode_ == QLatin1String("04")) {
        dicStreet_ = addr;
    }
}

void QXApplyNetBuyElecQXViewController::FailedRequest(const QString& error) {
    QXBaseTabItemViewController::FailedRequest(error);
    // The record's failure offers a retry; a submission or check failure leaves the outcome
    // unknown; anything else is a list failure.
    if (requestCode_ == QLatin1String("consinform")) consInformFailed();
    else if (requestCode_ == QLatin1String("confirmsub") || requestCode_ == QLatin1String("checkfiled")) outcomeUnknown();
    else listFailed();
}

void QXApplyNetBuyElecQXViewController::listFailed() {
    // Without the certificate types the cities still come, as the form goes on without them.
    loads_.failed(this, [this](const QString& code) {
        // When the certificate types fail and no cities are held yet, the cities are asked anyway.
        if (code == QLatin1String("all") && dicCity_.isEmpty())
            loads_.request(QStringLiteral("02"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode));
    });
}

void QXApplyNetBuyElecQXViewController::fillFrom(const QXAppConsInform& c) {
    // Unset values become empty text, and the region and certificate codes go to the currentChose
    // fields that UpdateCons sends.
    auto put = [](pf::TextField* f, const std::optional<QString>& v) { f->setText(v.value_or(QString())); };
    lb_consno_->setText(c.consno.value_or(QString()));
    put(tf_consname_, c.consname);
    put(tf_city_, c.city);
    currentChosecityCode_ = c.cityCode.value_or(QString());
    put(tf_country_, c.country);
    currentChoseCountryCode_ = c.countryCode.value_or(QString());
    currentChoseTownCode_ = c.townCode.value_or(QString());
    put(tf_detailaddress_, c.address);
    put(tf_tel_, c.certtype);
    currentChoseCertTypeCode_ = c.certtypcode.value_or(QString());
    put(tf_contactperson_, c.contactperson);
    // An empty or missing record number falls back to the registered user's phone, the same
    // fallback compare uses.
    if (c.contactnumber && !c.contactnumber->isEmpty()) tf_contactnum_->setText(*c.contactnumber);
    else if (regCurrentuser_) tf_contactnum_->setText(regCurrentuser_->USER_PHONE());
    put(tf_cert_no_, c.certno);
    tf_cert_no_->setPlaceholder(c.certno.value_or(QString()));
}

void QXApplyNetBuyElecQXViewController::outcome(const QByteArray& data) {
    // The message list holds the result word first and its text second.
    const QStringList msg = QXBusiAcceptDAO::ApplyNetBuyElectricMsg(data);
    // No result that reads: whether the application was filed is not known.
    if (msg.size() < 2 || msg.at(0) == QLatin1String("NS")) return outcomeUnknown();
    const QString result = msg.at(0), info = msg.at(1);
    // open_'s state is set before any alert: succeed means filed, and any readable other result
    // means refused.
    if (open_)
        open_->state = result == QLatin1String("succeed") ? QXOpenSubmission::State::Filed
                                                          : QXOpenSubmission::State::Refused;
    if (result == QLatin1String("succeed")) {
        FailAlertView(QStringLiteral("申请网上购电成功"));
        dismissViewController(true);
    } else if (sessionEnded(data)) {
    } else if (result == QLatin1String("parametererror") || result == QLatin1String("systemerror")) {
        FailAlertView(QStringLiteral("申请网上购电出现错误"));
    } else if (result == QLatin1String("consnonotbinded")) {
        FailAlertView(QStringLiteral("用户未绑定"));
    } else if (result != QLatin1String("NS") && info != QLatin1String("NF")) {
        FailAlertView(info);
    } else {
        FailAlertView(QStringLiteral("申请网上购电出现异常"));
    }
}

// A reply whose result is "sessionisold" ends the session and closes the form.
bool QXApplyNetBuyElecQXViewController::sessionEnded(const QByteArray& data) {
    // value(0) of an empty list is empty, so an unreadable reply never ends the session.
    if (QXBusiAcceptDAO::ApplyNetBuyElectricMsg(data).value(0) != QLatin1String("sessionisold")) return false;
    logOut();
    dismissViewController(true);
    return true;
}

// The session is over: the local data goes, and the service is told. The logout request
// belongs to the application, as this form closes at once.
void QXApplyNetBuyElecQXViewController::logOut() {
    AppDelegate* app = AppDelegate::App();
    // The logout request is parented to the application, so it outlives this form, which closes at
    // once.
    app->logOut();
    (new QXQxUserDAO(app))->RequestDataLogout(app->sessionKey());
}

// --- pickers ----------------------------------------------------------------------------

QList<QXTextMap>& QXApplyNetBuyElecQXViewController::listOf(int type) {
    QList<QXTextMap>* lists[] = {&dicCity_, &dicCounty_, &dicStreet_, &cert_type_};
    // The type is clamped to 0..3, in the order City, County, Township, CertType used by the names
    // and codes arrays.
    return *lists[qBound(0, type, 3)];
}

void QXApplyNetBuyElecQXViewController::pickerSelect(pf::Button* sender) {
    currPickerType_ = qBound(0, pf::tag(sender) - kPickerTag, 3);
    static const char* lists[] = {"02", "03", "04", "all"};
    // An empty list may be asked again through loads_, and in that case no picker opens.
    if (listOf(currPickerType_).isEmpty() && loads_.offerAgain(this, QString::fromLatin1(lists[currPickerType_]))) return;
    static const char* keys[] = {"city", "county", "township", "cert_type_code"};
    const QString key = QString::fromLatin1(keys[currPickerType_]);
    int row = 0;
    // The picker opens on the chosen code's row; with nothing chosen it opens on row 1 for
    // certificate types and row 0 otherwise.
    if (busiValue_.contains(key)) row = QXPickerPanel::GetDicIndexByCode(busiValue_.value(key), listOf(currPickerType_));
    else if (currPickerType_ == CertType) row = 1;
    panel_->show(listOf(currPickerType_), row);
}

void QXApplyNetBuyElecQXViewController::DlgSelectedEvent(bool confirmed, int row) {
    const QList<QXTextMap>& list = listOf(currPickerType_);
    // A cancel, or a row outside the list, changes nothing.
    if (!confirmed || row < 0 || row >= list.size()) return;
    const QString code = list.at(row).value(QStringLiteral("code"));
    const QString value = list.at(row).value(QStringLiteral("value"));
    switch (currPickerType_) {
    case City:
        // A new city takes its county and township with it.
        busiValue_.insert(QStringLiteral("city"), code);
        busiValue_.remove(QStringLiteral("county"));
        busiValue_.remove(QStringLiteral("township"));
        dicCounty_.clear();
        dicStreet_.clear();
        tf_country_->setText(QString());
        currentChoseCountryCode_.clear();
        currentChoseTownCode_.clear();
        currentChosecityCode_ = code;
        tf_city_->setText(value);
        loads_.request(QStringLiteral("03"), code);
        break;
    case County:
        busiValue_.insert(QStringLiteral("county"), code);
        busiValue_.remove(QStringLiteral("township"));
        tf_country_->setText(value);
        currentChoseCountryCode_ = code;
        dicStreet_.clear();
        currentChoseTownCode_.clear();
        loads_.request(QStringLiteral("04"), code);
        break;
    case Township:
        currentChoseTownCode_ = code;
        busiValue_.insert(QStringLiteral("township"), code);
        break;
    default:
        busiValue_.insert(QStringLiteral("cert_type_code"), code);
        busiValue_.insert(QStringLiteral("cert_name"), value);
        tf_tel_->setText(value);
        currentChoseCertTypeCode_ = code;
        break;
    }
}

// --- actions ----------------------------------------------------------------------------

void QXApplyNetBuyElecQXViewController::AgreeOrNotAgree() {
    // Unticking greys out and disables submit; ticking again restores both.
    didAgreedeal_ = !didAgreedeal_;
    img_yesnoimg_->setImage(pf::Image::named(didAgreedeal_ ? QStringLiteral("blueChose_ok.png") : QStringLiteral("icon_del.png")));
    pf::Layer::of(btn_submit_)->setBackgroundColor(didAgreedeal_ ? kSubmitOn : kSubmitOff);
    btn_submit_->setEnabled(didAgreedeal_);
}

void QXApplyNetBuyElecQXViewController::showapplynetbuedeal() {
    presentViewController(new QXApplyNetBuyElecDealViewController, true);
}

void QXApplyNetBuyElecQXViewController::backpanelTap() { pf::endEditing(view()); }

void QXApplyNetBuyElecQXViewController::leftButtonClick(pf::Button*) { dismissViewController(true); }

std::optional<QString> QXApplyNetBuyElecQXViewController::userPhone() const {
    if (!regCurrentuser_) return std::nullopt;
    return regCurrentuser_->USER_PHONE();
}

QXApplyNetBuyElecQXViewController::Entries QXApplyNetBuyElecQXViewController::entries() const {
    // The order follows Entries: name, city, county, address, contact person, number, certificate
    // type, certificate number.
    return {tf_consname_->text(),      tf_city_->text(),   tf_country_->text(), tf_detailaddress_->text(),
            tf_contactperson_->text(), tf_contactnum_->text(), tf_tel_->text(), tf_cert_no_->text()};
}

void QXApplyNetBuyElecQXViewController::UpdateCons() {
    pf::endEditing(view());
    const Entries e = entries();
    const auto [changed, emptyField] = compare(e, updateCons_, userPhone());
    // When nothing differs from the record but a field is empty, the user is asked to complete the
    // form before any check runs.
    if (!changed && emptyField) {
        FailAlertView(QStringLiteral("请完善填写项"));
        return;
    }
    if (const auto failure = firstFailure(e, changed)) {
        FailAlertView(*failure);
        return;
    }
    // Without the utility's record the number is the chosen one and the province ours.
    const QString province = updateCons_ && updateCons_->provincecode ? *updateCons_->provincecode
                                                                       : QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode);
    const QString consNo = updateCons_ && updateCons_->consno ? *updateCons_->consno
                                                              : (currentUser_ ? currentUser_->CONSNO() : QString());
    QXTextMap content{{QStringLiteral("provincecode"), province}};
    const std::pair<const char*, QString> optional[] = {
        {"consname", e.consname},           {"citycode", currentChosecityCode_},
        {"countrycode", currentChoseCountryCode_}, {"towncode", currentChoseTownCode_},
        {"address", e.address},             {"contactperson", e.contactperson},
        {"contactnumber", e.contactnumber}, {"cert_type_code", currentChoseCertTypeCode_},
        {"cert_no", e.certno},
    };
    // Only non-empty optional values are sent; the province is always included.
    for (const auto& [key, value] : optional)
        if (!value.isEmpty()) content.insert(QString::fromLatin1(key), value);
    // The number and telephone travel beside the content; an application is all three.
    content.insert(QString::fromLatin1(kTelKey), e.contactnumber);
    content.insert(QString::fromLatin1(kConsNoKey), consNo);
    // The application sent before may stand: the service is asked before it goes again.
    const bool same = open_ && open_->mayHaveLeft() && open_->values == content;
    // open_ is replaced on every tap, under the logged-in account, holding the content just built.
    open_.emplace(QXOpenSubmission::Kind::OnlinePurchase, AppDelegate::App()->currentlogionAccount());
    open_->values = content;
    if (same) {
        open_->state = QXOpenSubmission::State::Unknown;
        return checkFiled();
    }
    submit();
}

void QXApplyNetBuyElecQXViewController::submit() {
    // The state is Sending while the reply is out; outcome or outcomeUnknown replace it.
    open_->state = QXOpenSubmission::State::Sending;
    requestCode_ = QStringLiteral("confirmsub");
    QXTextMap content = open_->values;
    // The telephone and the number are taken out of the copy so they go as separate arguments and
    // not inside the content.
    const QString tel = content.take(QString::fromLatin1(kTelKey));
    const QString consNo = content.take(QString::fromLatin1(kConsNoKey));
    busiDao_->ConfirmApplyNetBuyPower(AppDelegate::App()->sessionKey(), tel, consNo, content);
}

void QXApplyNetBuyElecQXViewController::outcomeUnknown() {
    if (open_) open_->state = QXOpenSubmission::State::Unknown;
    FailAlertView(kOutcomeUnknown);
}

void QXApplyNetBuyElecQXViewController::checkFiled() {
    // The check request is made once and reused; its replies come back here and are routed by
    // "checkfiled".
    if (!check_) {
        check_ = new QXNetRequest(this);
        check_->setDelegate(this);
    }
    requestCode_ = QStringLiteral("checkfiled");
    QXNetBuyCheck::send(*check_, open_->values.value(QString::fromLatin1(kConsNoKey)), false);
}

// May the number still apply? Then nothing was filed and the application goes now. It may
// not (the service's refusal, in whatever words): the application sent before stands, and
// nothing is sent again. An answer that does not read leaves it unknown.
void QXApplyNetBuyElecQXViewController::afterCheckFiled(const QByteArray& data) {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    const std::optional<QString> result = doc.isValid() ? doc.textAt(QStringLiteral("//result")) : std::nullopt;
    // An unreadable check reply leaves the outcome unknown, and nothing is sent again on it.
    if (!result) return outcomeUnknown();
    if (sessionEnded(data)) return;
    // With no refusal nothing was filed, so the application goes now. A refusal means the earlier
    // one stands and it is marked Filed.
    if (!QXNetBuyCheckReply::refusal(data)) return submit();
    open_->state = QXOpenSubmission::State::Filed;
    FailAlertView(kFiledBefore);
}
