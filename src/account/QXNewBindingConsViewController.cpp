/*
 * Binding page for a further customer number. buildViews lays out a scrolling form whose number
 * field shows a mark that turns checked once it holds ten digits. getValiCode checks the number,
 * asks for a signed SMS check code under a fresh owner object and starts the countdown.
 * SubmitBinDing checks the number and code, then sends the signed binding through the user DAO,
 * whose replies come back to BeginRequest, SuccessRequest and FailedRequest. A panel showing where
 * the number is printed is made once, kept under a tag, and slid in and out from the right edge.
 */
#include "QXNewBindingConsViewController.h"
#include <QRegularExpression>
#include "Animation.h"
#include "AppDelegate.h"
#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "QXAccountArtwork.h"
#include "QXAccountHeader.h"
#include "QXAccountNavigation.h"
#include "QXAccountViews.h"
#include "QXBindingSign.h"
#include "QXCheckCodeCountdown.h"
#include "QXHttpHelper.h"
#include "QXQxUserDAO.h"
#include "QXTool.h"
#include "QXWaitingOverlay.h"
#include "Screen.h"
#include "ScrollView.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
using V = QXAccountViews;

// Height of the scrolled form and of the tap-catching button behind it; the scroll view scrolls
// when the screen is shorter than this.
constexpr double kFormHeight = 570;
constexpr double kMargin = 15;
constexpr double kSlideSeconds = 0.4;
const QColor kCheckCodeColor(0xf5, 0x8c, 0x1e);

// Removes plain spaces only; other whitespace stays, so such text still fails the ten-digit check.
QString withoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }
} // namespace

QXNewBindingConsViewController::QXNewBindingConsViewController(QObject* parent) : pf::ViewController(parent) {}

QXNewBindingConsViewController::~QXNewBindingConsViewController() = default;

bool QXNewBindingConsViewController::isConsNo(const QString& text) {
    // The whole text (a trailing line break does not pass); ASCII digits only.
    static const QRegularExpression tenDigits(QRegularExpression::anchoredPattern(QStringLiteral("\\d{10}")));
    return tenDigits.match(text).hasMatch();
}

// --- views ----------------------------------------------------------------------------

void QXNewBindingConsViewController::viewDidLoad() {
    // Made once per page and owned by it; every binding request and accountPhone go through this
    // one object.
    dao_ = new QXQxUserDAO(this);
    dao_->setDelegate(this);
    buildViews();
    // Rounds the three coloured buttons; masking clips their backgrounds to the rounded corners.
    for (pf::Button* b : {btn_showconsfrom_, btn_binding_, validateBtn_}) {
        pf::Layer* layer = pf::Layer::of(b);
        layer->setCornerRadius(4);
        layer->setMasksToBounds(true);
    }
    scroll_backscrollview_->setContentSize(QSizeF(pf::Screen::width(), kFormHeight));
    // Fires on each edit of the number field, keeping the mark in step with the text.
    connect(tf_consno_, &pf::TextField::editingChanged, this, [this] { textFieldDidChanged(tf_consno_); });
}

void QXNewBindingConsViewController::buildViews() {
    QWidget* root = view();
    pf::setBackgroundColor(root, QColor(236, 236, 236));
    const double w = pf::Screen::width(), h = pf::Screen::height();
    const double top = QXAccountHeader::kHeight;

    header_ = std::make_unique<QXAccountHeader>(
        root, QXAccountHeader::Names{"view_headerview", "lb_header_title", "img_headerback", "btn_headerback"},
        QStringLiteral("绑定户号"));
    header_->back()->onTouchUpInside(this, [this] { backToPre(); });

    scroll_backscrollview_ = new pf::ScrollView(QRectF(0, top, w, h - top));
    scroll_backscrollview_->setObjectName(QStringLiteral("scroll_backscrollview"));
    pf::addSubview(root, scroll_backscrollview_);
    QWidget* form = scroll_backscrollview_;

    // Covers the whole form behind the controls, which are added later and lie above it; tapping
    // empty space ends editing.
    backControl_ = V::button(form, "backControl", QRectF(0, 0, w, kFormHeight), QString());
    backControl_->onTouchUpInside(this, [this] { backTap(); });

    const double inner = w - 2 * kMargin;
    V::label(form, "lb_msg1", QRectF(kMargin, 14, inner, 20), QStringLiteral("请输入需要绑定的10位用电户号"), 14);
    // Narrower by 34 to leave room for the 24-wide mark image near the right edge.
    tf_consno_ = V::field(form, "tf_consno", QRectF(kMargin, 38, inner - 34, 36), QStringLiteral("用电户号"), this,
                          V::Input::Number);
    tf_consno_->setBorderStyle(pf::TextField::BorderStyle::RoundedRect);
    img_checkconsno_ = new pf::ImageView(QRectF(w - kMargin - 26, 44, 24, 24));
    img_checkconsno_->setObjectName(QStringLiteral("img_checkconsno"));
    img_checkconsno_->setImage(QXAccountArtwork::consNoMark(false));
    pf::addSubview(form, img_checkconsno_);

    btn_showconsfrom_ = V::button(form, "btn_showconsfrom", QRectF(kMargin, 82, 130, 26), QStringLiteral("如何查找户号？"), 13);
    V::paintActionButton(btn_showconsfrom_, 4);
    btn_showconsfrom_->onTouchUpInside(this, [this] { showConsNoFrom(); });

    const double codeButtonW = 140;
    // The code field and button share one row: the field takes the inner width less the 140-wide
    // button and a 10 gap, e.g. on a 375-wide screen 345 - 150 = 195.
    tf_checkcode_ = V::field(form, "tf_checkcode", QRectF(kMargin, 120, inner - codeButtonW - 10, 36),
                             QStringLiteral("短信验证码"), this, V::Input::Number);
    tf_checkcode_->setBorderStyle(pf::TextField::BorderStyle::RoundedRect);
    validateBtn_ = V::button(form, "validateBtn", QRectF(w - kMargin - codeButtonW, 120, codeButtonW, 36),
                             QXCheckCodeCountdown::idleTitle(), 13);
    pf::Layer::of(validateBtn_)->setBackgroundColor(kCheckCodeColor);
    validateBtn_->setTitleColor(Qt::white);
    validateBtn_->setTitleColor(QColor(255, 255, 255, 200), pf::Button::Disabled);
    validateBtn_->onTouchUpInside(this, [this] { getValiCode(validateBtn_); });
    // The countdown is given the check-code button and is a child of the page, so it ends with the
    // page.
    countdown_ = new QXCheckCodeCountdown(validateBtn_, this);

    btn_binding_ = V::button(form, "btn_binding", QRectF(kMargin, 172, inner, 40), QStringLiteral("绑 定"), 17);
    V::paintActionButton(btn_binding_, 4);
    btn_binding_->onTouchUpInside(this, [this] { SubmitBinDing(); });

    pf::Label* note = V::label(form, "lb_msg3", QRectF(kMargin, 226, inner, 54),
                               QStringLiteral("温馨提示：用电户号为10位数字，印在电费通知单和缴费凭证上。"
                                              "如有疑问，请拨打客服热线96789。"),
                               12);
    // Zero lines lets the note wrap over as many lines as its 54-high frame holds.
    note->setNumberOfLines(0);
    note->setTextColor(QColor(0x88, 0x88, 0x88));
    pf::Button* call = V::button(form, "btn_call", QRectF(kMargin, 288, inner, 40), QStringLiteral("拨打客服热线 96789"), 15);
    pf::Layer* callLayer = pf::Layer::of(call);
    callLayer->setBackgroundColor(Qt::white);
    callLayer->setBorderWidth(1);
    callLayer->setBorderColor(QColor(0xcc, 0xcc, 0xcc));
    callLayer->setCornerRadius(4);
    call->setTitleColor(QColor(0x33, 0x33, 0x33));
    call->onTouchUpInside(this, [this] { Call96789(); });
}

// Runs on every showing, so the header and the two action buttons are repainted each time.
void QXNewBindingConsViewController::viewDidAppear(bool) { initView(); }

// The hub keeps the page once it is left: its check-code request ends here, so its alert
// never shows over another page.
void QXNewBindingConsViewController::viewDidDisappear(bool) {
    // Deleting the owner object ends the check-code request it holds; when none is in flight the
    // pointer is null and the delete does nothing.
    delete codeRequest_;
    codeRequest_ = nullptr;
}

void QXNewBindingConsViewController::initView() {
    header_->applySkin();
    V::paintActionButton(btn_showconsfrom_, 4);
    V::paintActionButton(btn_binding_, 4);
}

// --- typing ---------------------------------------------------------------------------

bool QXNewBindingConsViewController::textFieldShouldChangeCharacters(pf::TextField* field, int, int,
                                                                     const QString& replacement) {
    // Deletions and the check-code field are never limited. Otherwise the whole current length
    // plus the inserted text must stay within ten: with 8 digits typed, pasting 3 more gives 11
    // and is refused.
    if (field != tf_consno_ || replacement.isEmpty()) return true;
    return field->text().size() + replacement.size() <= kConsNoLength;
}

void QXNewBindingConsViewController::textFieldDidChanged(pf::TextField* field) {
    if (field != tf_consno_) return;
    // The mark shows its checked image only while the text is exactly ten digits.
    img_checkconsno_->setImage(QXAccountArtwork::consNoMark(isConsNo(field->text())));
}

bool QXNewBindingConsViewController::textFieldShouldReturn(pf::TextField*) {
    backTap();
    return true;
}

// Ends editing for every field under the page's view, closing the keyboard.
void QXNewBindingConsViewController::backTap() { pf::endEditing(view()); }

// --- check code and submit ---------------------------------------------------------------

// The number goes into the request's path and its signature only as ten digits.
void QXNewBindingConsViewController::getValiCode(pf::Button* sender) {
    backTap();
    const QString consNo = withoutBlanks(tf_consno_->text());
    // Length is checked first so a short number gets its own message. "12345 6789" is 9 after
    // blanks and is refused as short, while 11 digits or a letter pass this test and fail the next
    // one.
    if (consNo.size() < kConsNoLength) {
        QXTool::FailAlertView(QStringLiteral("输入的户号小于10位，请核对后重新输入。"));
        return;
    }
    if (!isConsNo(consNo)) {
        QXTool::FailAlertView(QStringLiteral("输入户号有误，请核对后重新输入。"));
        return;
    }
    // The previous request's owner is deleted first, so only one check-code request is kept in
    // flight.
    delete codeRequest_;
    codeRequest_ = new QObject(this);
    QXHttpHelper::nh_getBindCodeWithConson(consNo, QXBindingSign::checkCodeSign(consNo), codeRequest_);
    // The countdown starts only when the press came from the check-code button.
    if (sender == validateBtn_) countdown_->start();
}

void QXNewBindingConsViewController::SubmitBinDing() {
    backTap();
    // Puts the background button back at the top of the form if it was moved.
    if (pf::y(backControl_) != 0) pf::setFrame(backControl_, QRectF(QPointF(0, 0), pf::size(backControl_)));
    const QString consNo = tf_consno_->text();
    const QString checkCode = tf_checkcode_->text();
    // The raw text is checked here, so a number typed with spaces is refused.
    if (!isConsNo(consNo)) {
        QXTool::FailAlertView(QStringLiteral("输入户号有误，请核对后重新输入。"));
        return;
    }
    if (checkCode.isEmpty()) {
        QXTool::FailAlertView(QStringLiteral("请输入验证码"));
        return;
    }
    const QString sessionKey = AppDelegate::App()->sessionKey();
    // The signature is made from the number and code as typed and the session key, which is also
    // sent.
    const QString sign = QXBindingSign::bindSign(consNo, checkCode, sessionKey);
    const QString empty = QStringLiteral(""); // sent as empty values, not left out
    dao_->BindingCons_V2(withoutBlanks(consNo), empty, accountPhone(), empty, empty, sessionKey,
                         withoutBlanks(checkCode), sign, empty);
}

QString QXNewBindingConsViewController::accountPhone() {
    const QList<QXQxUser> users = dao_->resultSet();
    // The first user in the DAO's result set gives the phone; with none, an empty text is sent.
    return users.isEmpty() ? QStringLiteral("") : users.first().USER_PHONE();
}

// --- where the number is found ------------------------------------------------------------

void QXNewBindingConsViewController::showConsNoFrom() {
    const double w = pf::Screen::width(), h = pf::Screen::height();
    // The panel is found by its tag; it is built only on the first call and kept as a subview
    // afterwards.
    QWidget* panel = pf::viewWithTag(view(), kConsNoFromTag);
    if (!panel) {
        // Starts one screen width to the right, off screen, and covers the whole view; tapping
        // anywhere on it closes it.
        auto* control = V::button(view(), "control_consnofrom", QRectF(w, 0, w, h), QString());
        pf::setTag(control, kConsNoFromTag);
        pf::setBackgroundColor(control, Qt::white);
        control->onTouchUpInside(this, [this] { closeShowConsNoFrom(); });
        const QRectF picture(5, h / 2 - 80, w - 10, 160);
        auto* image = new pf::ImageView(picture);
        image->setObjectName(QStringLiteral("img_consnofrom"));
        image->setImage(QXAccountArtwork::consNoNote(picture.size()));
        pf::addSubview(control, image);
        panel = control;
    }
    // Raised above the form each time, then placed off the right edge again if a close did not
    // finish, and slid to x 0 over 0.4 s.
    panel->raise();
    if (pf::x(panel) != w) pf::setX(panel, w);
    pf::Animation::animate(kSlideSeconds, [panel] { pf::setX(panel, 0); }, {}, panel);
}

void QXNewBindingConsViewController::closeShowConsNoFrom() {
    QWidget* panel = pf::viewWithTag(view(), kConsNoFromTag);
    if (!panel) return;
    const double w = pf::Screen::width();
    // Slides back to x equal to the screen width; the panel stays there for the next show.
    pf::Animation::animate(kSlideSeconds, [panel, w] { pf::setX(panel, w); }, {}, panel);
}

void QXNewBindingConsViewController::Call96789() { AppDelegate::App()->CallNumber(QLatin1String(kHotline)); }

void QXNewBindingConsViewController::backToPre() {
    QXAccountNavigation::show(QStringLiteral("id_QXConsBindingViewController"), QXAccountNavigation::From::Left, this);
}

namespace {
constexpr const char* kBindFailure = "绑定失败发生未知错误";
}

// --- replies ------------------------------------------------------------------------------

void QXNewBindingConsViewController::BeginRequest() {
    QXWaitingOverlay::show(view(), {.borderWidth = 2, .masksToBounds = true});
}

void QXNewBindingConsViewController::ViewDidFinishLoad() { QXWaitingOverlay::hide(view()); }

void QXNewBindingConsViewController::FailedRequest(const QString& error) {
    ViewDidFinishLoad();
    // Unless the DAO's failureAlerted check holds for this error, the fixed binding failure text
    // is shown.
    if (!dao_->failureAlerted(error)) QXTool::FailAlertView(QString::fromUtf8(kBindFailure));
}

void QXNewBindingConsViewController::SuccessRequest(const QByteArray& data) {
    ViewDidFinishLoad();
    // The reply is split on '|': the first item is the result and the second the message.
    // Splitting always yields at least one item, so first() is always there.
    const QStringList items = QString::fromUtf8(data).split(QLatin1Char('|'));
    if (items.first() == QLatin1String("succeed")) {
        V::alert(QStringLiteral("提示信息"), QStringLiteral("操作成功"));
        // On success the code field and the mark are reset before going back to the number list.
        tf_checkcode_->clear();
        img_checkconsno_->setImage(QXAccountArtwork::consNoMark(false));
        backToPre();
        return;
    }
    // value(1) gives an empty text when the reply has no second item, e.g. "fail", which then
    // shows the fixed failure text.
    const QString message = items.value(1);
    QXTool::FailAlertView(message.isEmpty() ? QString::fromUtf8(kBindFailure) : message);
}
