/*
 * Runs the personal edition's sign-in page. viewDidLoad creates the controls once through
 * buildViews, and initView lays them out again on each appearance with the check-code row hidden.
 * The log-in button checks the number and password, fills user_ and sends it through a fresh
 * QXQxUserDAO that reports back to this page; BeginRequest and ViewDidFinishLoad show and hide the
 * waiting overlay around it. SuccessRequest splits the UTF-8 reply at '|': known refusal words
 * raise alerts, a password or parameter refusal with a hint opens the check-code row, and exactly
 * four fields count as a login, which loginSucceeded stores before opening the root page. The
 * guest, registration and forgotten-password buttons go straight to their pages.
 */
#include "LoginViewController.h"
#include <QStringDecoder>
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "LineView.h"
#include "QXAccountNavigation.h"
#include "QXAccountRules.h"
#include "QXAccountViews.h"
#include "QXMobileNumber.h"
#include "QXQxUserDAO.h"
#include "QXUserDefault.h"
#include "QXWaitingOverlay.h"
#include "Screen.h"
#include "TextField.h"
#include "UserDefaults.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
using V = QXAccountViews;

// Rows of the form: captions at x 20, 50 wide; fields 5 points after them.
constexpr double kCaptionX = 20, kCaptionW = 50, kRowH = 30;
// Rows sit 55 points apart. The button panel starts at the check-code row's y of 218 and so covers
// that row while it is hidden; it moves down 50, to 268, when the row shows.
constexpr double kAccountY = 108, kPasswordY = 163, kCheckCodeY = 218;
constexpr double kPanelShiftWithCheckCode = 50;

// kLoginTitle heads the service's recognised refusals; kCheckTitle heads local input checks and
// replies that cannot be read.
const QString kLoginTitle = QStringLiteral("登录提示");
const QString kCheckTitle = QStringLiteral("登录消息提示");
constexpr const char* kUnknownFailure = "未知错误，登录失败。";

// A function-local static, so the shell can install it before any page exists and every instance
// shares it. While it is empty, loginSucceeded skips it.
std::function<void()>& selectFirstTab() {
    static std::function<void()> select;
    return select;
}

// The reply as text, or nothing when its bytes are not UTF-8.
std::optional<QString> utf8Text(const QByteArray& data) {
    // On a decoding error SuccessRequest receives nothing and falls back to an empty string. That
    // matches no known word and splits into one field, so it ends in the unknown-failure alert.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(data);
    if (decoder.hasError()) return std::nullopt;
    return text;
}
} // namespace

LoginViewController::LoginViewController(QObject* parent) : pf::ViewController(parent) {}

LoginViewController::~LoginViewController() = default;

void LoginViewController::setSelectFirstTab(std::function<void()> select) { selectFirstTab() = std::move(select); }

void LoginViewController::viewDidLoad() {
    // The flag is cleared before the views are built, so it agrees with the hidden check-code row
    // that initView sets up.
    didmovecheckcode_ = false;
    buildViews();
    initView();
}

void LoginViewController::buildViews() {
    QWidget* root = view();
    pf::setBackgroundColor(root, Qt::white);
    const double w = pf::Screen::width(), h = pf::Screen::height();

    // Created first, so it lies behind every other control and fills the screen; a tap anywhere
    // outside a control closes the keyboard.
    control_backview_ = V::button(root, "control_backview", QRectF(0, 0, w, h), QString());
    control_backview_->onTouchUpInside(this, [this] { resignKeyboard(); });

    view_header_ = V::view(root, "view_header", QRectF(0, 0, w, 64));
    lb_header_ = V::label(view_header_, "lb_header", QRectF(0, 17, w, 30), QStringLiteral("用户登录"), 18);
    lb_header_->setFont(pf::boldSystemFont(18));
    lb_header_->setTextColor(Qt::white);
    lb_header_->setTextAlignment(Qt::AlignHCenter);

    // These rows get empty frames here; initView gives them their real frames.
    lb_useraccount_ = V::label(root, "lb_useraccount", {}, QStringLiteral("手机号"));
    tf_useraccount_ = V::field(root, "tf_useraccount", {}, QStringLiteral("请输入手机号码"), this, V::Input::Phone);
    view_line1_ = V::line(root, "view_line1", {});
    lb_userpwd_ = V::label(root, "lb_userpwd", {}, QStringLiteral("密码"));
    tf_userpwd_ = V::field(root, "tf_userpwd", {}, QStringLiteral("请输入登录密码"), this, V::Input::Secure);
    view_line2_ = V::line(root, "view_line2", {});
    lb_checkcode_ = V::label(root, "lb_checkcode", {}, QStringLiteral("验证码"));
    tf_checkcode_ = V::field(root, "tf_checkcode", {}, QStringLiteral("请输入答案"), this, V::Input::Number);
    lb_checkcodemsg_ = V::label(root, "lb_checkcodemsg", {}, QString());
    view_line3_ = V::line(root, "view_line3", {});

    view_backpanel_ = V::view(root, "view_backpanel", {});
    btn_logon_ = V::button(view_backpanel_, "btn_logon", {}, QStringLiteral("登 录"), 17);
    btn_logon_->onTouchUpInside(this, [this] { loginOn(); });
    btn_register_ = V::button(view_backpanel_, "btn_register", {}, QStringLiteral("注册"));
    btn_register_->setContentHorizontalAlignment(Qt::AlignLeft);
    btn_register_->onTouchUpInside(this, [this] { registerNewAccount(); });
    btn_forgetpwd_ = V::button(view_backpanel_, "btn_forgetpwd", {}, QStringLiteral("忘记密码？"));
    btn_forgetpwd_->setContentHorizontalAlignment(Qt::AlignRight);
    btn_forgetpwd_->onTouchUpInside(this, [this] { forgetpasswor(); });

    btn_passanger_ = V::button(root, "btn_passanger", QRectF(w / 2 - 60, h - 90, 120, 30),
                               QStringLiteral("游客访问 >"));
    btn_passanger_->onTouchUpInside(this, [this] { pasengerLogon(); });
}

// Frames and colours, every time the page is shown; the check-code row starts hidden.
void LoginViewController::initView() {
    const double w = pf::Screen::width();
    pf::setFrame(view_header_, QRectF(0, 0, w, 64));
    pf::setBackgroundColor(view_header_, V::skinColor());
    pf::setFrame(lb_header_, QRectF(0, 17, w, 30));
    pf::setCenter(lb_header_, QPointF(w / 2, 32));

    // Fields start at 20 + 50 + 5 = 75, and the width w - 100 makes them end 25 points before the
    // right edge. For example, on a 375-wide screen a field runs from 75 to 350.
    const double fieldX = kCaptionX + kCaptionW + 5;
    const double fieldW = w - 2 * kCaptionX - kCaptionW - 10;
    pf::setFrame(lb_useraccount_, QRectF(kCaptionX, kAccountY, kCaptionW, kRowH));
    pf::setFrame(tf_useraccount_, QRectF(fieldX, kAccountY, fieldW, kRowH));
    // Each separator line lies 10 points below its 30-high row, at y 148, 203 and 258.
    pf::setFrame(view_line1_, QRectF(kCaptionX, kAccountY + kRowH + 10, w - 2 * kCaptionX, 1));
    pf::setFrame(lb_userpwd_, QRectF(kCaptionX, kPasswordY, kCaptionW, kRowH));
    pf::setFrame(tf_userpwd_, QRectF(fieldX, kPasswordY, fieldW, kRowH));
    pf::setFrame(view_line2_, QRectF(kCaptionX, kPasswordY + kRowH + 10, w - 2 * kCaptionX, 1));

    pf::setFrame(lb_checkcode_, QRectF(kCaptionX, kCheckCodeY, 74, kRowH));
    pf::setFrame(tf_checkcode_, QRectF(kCaptionX + 74 + 5, kCheckCodeY, 90, kRowH));
    // The check-code field runs from 99 to 189, so the hint starts 5 points after it, at 194. Its
    // width of w - 209 makes it end 15 points from the right edge.
    pf::setFrame(lb_checkcodemsg_, QRectF(194, kCheckCodeY, w - 209, kRowH));
    pf::setFrame(view_line3_, QRectF(kCaptionX, kCheckCodeY + kRowH + 10, w - 2 * kCaptionX, 1));

    pf::setFrame(view_backpanel_, QRectF(0, kCheckCodeY, w, 100));
    pf::setFrame(btn_logon_, QRectF(20, 10, w - 40, 40));
    V::paintActionButton(btn_logon_, 4);
    pf::setFrame(btn_register_, QRectF(20, 60, 50, 30));
    btn_register_->setTitleColor(V::skinColor());
    pf::setFrame(btn_forgetpwd_, QRectF(w - 120, 60, 100, 30));
    btn_forgetpwd_->setTitleColor(V::skinColor());
    btn_passanger_->setTitleColor(V::skinColor());

    // The delegate is set on every appearance so that Return on any of the three fields closes the
    // keyboard.
    for (pf::TextField* field : {tf_useraccount_, tf_userpwd_, tf_checkcode_}) field->setDelegate(this);
    // Every appearance starts with the row hidden and the panel back at y 218.
    setCheckCodeRowShown(false);
}

void LoginViewController::viewDidAppear(bool) { initView(); }

void LoginViewController::viewDidDisappear(bool) {
    // The secrets are cleared when the page leaves; the typed number is kept.
    tf_checkcode_->clear();
    tf_userpwd_->clear();
}

// The row of the service's check question; the buttons sit below it while it shows.
void LoginViewController::setCheckCodeRowShown(bool shown) {
    for (QWidget* v : std::initializer_list<QWidget*>{lb_checkcode_, tf_checkcode_, lb_checkcodemsg_, view_line3_})
        pf::setHidden(v, !shown);
    // For example, shown gives 218 + 50 = 268, which puts the buttons below the row's separator
    // line at 258.
    pf::setY(view_backpanel_, kCheckCodeY + (shown ? kPanelShiftWithCheckCode : 0));
}

void LoginViewController::resignKeyboard() { pf::endEditing(view()); }

bool LoginViewController::textFieldShouldReturn(pf::TextField*) {
    resignKeyboard();
    return true;
}

void LoginViewController::loginAlert(const QString& title, const QString& message, const QString& button) {
    V::alert(title, message, button);
}

void LoginViewController::loginOn() {
    resignKeyboard();
    // The number is checked before the password. The first check that fails shows its alert and
    // stops, so no request is sent.
    const QString phone = QXMobileNumber::account(tf_useraccount_->text());
    if (!QXAccountRules::isMobile(phone)) {
        loginAlert(kCheckTitle, QStringLiteral("请输入正确手机号！"), QStringLiteral("OK"));
        return;
    }
    if (tf_userpwd_->text().isEmpty()) {
        loginAlert(kCheckTitle, QStringLiteral("请输入密码"), QStringLiteral("OK"));
        return;
    }
    // Starting from a fresh user keeps fields from an earlier attempt, such as a stored sign or
    // expiry, out of this request.
    user_ = QXQxUser();
    user_.setUSER_PHONE(phone);
    user_.setUSER_PASSWORD(tf_userpwd_->text());
    user_.setUSER_NAME(tf_checkcode_->text()); // the check-code answer travels in the name
    user_.setUSER_DIVICETOKEN(
        pf::UserDefaults::standard().stringForKey(QString::fromLatin1(QXSession::DeviceTokenKey)));

    if (dao_) dao_->deleteLater(); // an earlier attempt's reply is no longer awaited
    // The new object is parented to this page, and dao_ is a QPointer, so it reads as null once
    // that object is destroyed.
    dao_ = new QXQxUserDAO(this);
    dao_->setDelegate(this);
    dao_->RequestQXUserN(user_);
}

void LoginViewController::BeginRequest() { QXWaitingOverlay::show(view(), {}); }

void LoginViewController::ViewDidFinishLoad() { QXWaitingOverlay::hide(view()); }

// No answer the user was not told of yet gets the text of an unknown reply.
void LoginViewController::FailedRequest(const QString& error) {
    // The overlay goes before any alert, so the alert is not shown over the spinner.
    ViewDidFinishLoad();
    if (!dao_->failureAlerted(error)) loginAlert(kCheckTitle, QString::fromUtf8(kUnknownFailure), QStringLiteral("确定"));
}

void LoginViewController::SuccessRequest(const QByteArray& data) {
    // The spinner goes only after the answer is shown: on success that is once the next
    // page has taken this one's place, so the customer sees it leave with this page
    // rather than a still page before the next one comes.
    const QString text = utf8Text(data).value_or(QString());
    // Exact words are tested first, then the prefix refusals, then the field count. For example,
    // "passwordisnotright|hint" alerts and opens the row with "hint", and "a|b|c|d" logs in. A
    // four-field reply that starts with a refusal prefix still counts as a refusal.
    const QStringList fields = text.split(QLatin1Char('|'));
    if (text == QLatin1String("systemerror")) {
        loginAlert(kLoginTitle, QStringLiteral("您输入的手机号码不正确或系统错误，登录失败！"), QStringLiteral("确定"));
    } else if (text.startsWith(QLatin1String("passwordisnotright")) || text.startsWith(QLatin1String("parametererror"))) {
        loginAlert(kLoginTitle, QStringLiteral("您输入的密码或验证码不正确，登录失败，请重新输入！"),
                   QStringLiteral("确定"));
        if (fields.size() >= 2) showCheckCodeRow(fields.at(1));
    } else if (text == QLatin1String("usernotexist")) {
        loginAlert(kLoginTitle, QStringLiteral("你输入的登录手机号未注册，登录失败！"), QStringLiteral("确定"));
    } else if (text == QLatin1String("lockedwithmaxerrorlogin")) {
        loginAlert(kLoginTitle,
                   QStringLiteral("由于你输入密码错误次数太多，系统已经锁定帐户，系统将会在两小后完成解锁。"),
                   QStringLiteral("确定"));
    } else if (fields.size() == 4) {
        loginSucceeded(fields);
    } else {
        loginAlert(kCheckTitle, QString::fromUtf8(kUnknownFailure), QStringLiteral("确定"));
    }
    ViewDidFinishLoad();
}

void LoginViewController::showCheckCodeRow(const QString& base64Hint) {
    // The hint arrives as Base64 and is decoded for display. Both fields are cleared so that the
    // user types the password again together with the answer.
    lb_checkcodemsg_->setText(QXBaseDAO::base64StringToString(base64Hint));
    tf_checkcode_->clear();
    tf_userpwd_->clear();
    setCheckCodeRowShown(true);
    didmovecheckcode_ = true;
}

// Fields: (unused) | expiry date | password as the service keeps it | session key.
void LoginViewController::loginSucceeded(const QStringList& fields) {
    // loginSucceeded is only called with exactly four fields, so indexes 1 to 3 exist.
    const QString& sessionKey = fields.at(3);
    dao_->deleteAtRow(-1);
    // The password typed by the user is replaced by the service's own form of it before the user
    // is stored.
    user_.setUSER_PASSWORD(fields.at(2));
    user_.setUSER_SIGN(sessionKey);
    user_.setUSER_EXPRIE_DATE(fields.at(1));
    AppDelegate* app = AppDelegate::App();
    app->setSessionKey(sessionKey);
    app->setCurrentlogionAccount(user_.USER_PHONE()); // the number as sent, which keys all the home keeps
    dao_->insertObject(user_);
    QXUserDefault& enterprise = QXUserDefault::sharedQXUserDefault();
    enterprise.setPhone(user_.USER_PHONE());
    enterprise.setSessionKey(sessionKey);
    pf::UserDefaults& defaults = pf::UserDefaults::standard();
    defaults.setString(sessionKey, QString::fromLatin1(QXSession::SessionKeyKey));
    defaults.setString(app->currentlogionAccount(), QString::fromLatin1(QXSession::AccountKey));
    // The row is hidden again only when a refusal opened it, so the next visit starts without it.
    if (didmovecheckcode_) {
        didmovecheckcode_ = false;
        setCheckCodeRowShown(false);
    }
    // The home tab is selected before navigating, so the shell opens on it.
    if (const auto& select = selectFirstTab()) select();
    QXAccountNavigation::show(QStringLiteral("id_RootViewController"), QXAccountNavigation::From::Left, this);
}

// A guest gets the marker in memory only: a session stored by an earlier login survives.
void LoginViewController::pasengerLogon() {
    AppDelegate::App()->setSessionKey(QString::fromLatin1(QXSession::GuestMarker));
    QXAccountNavigation::show(QStringLiteral("id_RootViewController"), QXAccountNavigation::From::Left, this);
}

void LoginViewController::registerNewAccount() {
    QXAccountNavigation::show(QStringLiteral("id_QXRegViewController"), QXAccountNavigation::From::Left, this);
}

void LoginViewController::forgetpasswor() {
    QXAccountNavigation::show(QStringLiteral("id_QXForgetPasswordViewController"), QXAccountNavigation::From::Left,
                              this);
}
