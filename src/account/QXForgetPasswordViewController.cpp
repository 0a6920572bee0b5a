/*
 * Runs the password recovery page. The user enters the phone number and identity number used at
 * registration, and the page checks both locally before asking the password data-access object to
 * send the password by SMS. That object is made on the first request and reports back through
 * BeginRequest, FailedRequest and SuccessRequest, which show and hide the waiting overlay. A
 * "succeed" reply tells the user and returns to the login page; any other non-empty reply text is
 * shown as the error.
 */
#include "QXForgetPasswordViewController.h"
#include "Button.h"
#include "Label.h"
#include "QXAccountHeader.h"
#include "QXAccountNavigation.h"
#include "QXAccountRules.h"
#include "QXAccountViews.h"
#include "QXUserPasswordDAO.h"
#include "QXWaitingOverlay.h"
#include "Screen.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
using V = QXAccountViews;
constexpr double kMargin = 20;
constexpr QXWaitingOverlay::Look kOverlay{.borderWidth = 2, .masksToBounds = true};
} // namespace

QXForgetPasswordViewController::QXForgetPasswordViewController(QObject* parent) : pf::ViewController(parent) {}

QXForgetPasswordViewController::~QXForgetPasswordViewController() = default;

void QXForgetPasswordViewController::viewDidLoad() {
    QWidget* root = view();
    pf::setBackgroundColor(root, Qt::white);
    const double w = pf::Screen::width(), h = pf::Screen::height();
    const double width = w - 2 * kMargin;

    // The full-screen blank button is created first, so it lies under every other view. A tap
    // outside the fields reaches it and closes the keyboards.
    auto* background = V::button(root, "backgroundcontrol", QRectF(0, 0, w, h), QString());
    background->onTouchUpInside(this, [this] { backgroundTap(); });

    header_ = std::make_unique<QXAccountHeader>(
        root, QXAccountHeader::Names{"view_headerpanel", "lb_header_title", "img_headerback", "btn_header_return"},
        QStringLiteral("找回密码"));
    header_->back()->onTouchUpInside(this, [this] { backToMain(); });

    V::label(root, "lb_telphone_msg", QRectF(kMargin, 84, width, 20), QStringLiteral("注册时使用的手机号码"), 14);
    txtUserId_ = V::field(root, "txtUserId", QRectF(kMargin, 106, width, 36), QStringLiteral("请输入手机号码"),
                          nullptr, V::Input::Phone);
    V::line(root, "view_line1", QRectF(kMargin, 142, width, 1));
    V::label(root, "lb_cardid_msg", QRectF(kMargin, 154, 200, 20), QStringLiteral("注册时填写的身份证号码"), 14);
    txtCardId_ = V::field(root, "txtCardId", QRectF(kMargin, 176, width, 36), QStringLiteral("请输入身份证号码"),
                          nullptr);
    V::line(root, "view_line2", QRectF(kMargin, 212, width, 1));

    btn_confirmfound_ = V::button(root, "btn_confirmfound", QRectF(kMargin, 232, width, 40),
                                  QStringLiteral("找回密码"), 17);
    V::paintActionButton(btn_confirmfound_, 5);
    btn_confirmfound_->onTouchUpInside(this, [this] { getBackPasswordBySMS(); });

    pf::Label* note = V::label(root, "lb_lastmessage", QRectF(kMargin, 282, width, 40),
                               QStringLiteral("验证通过后，系统将以短信形式把密码发送到您的手机。"), 13);
    note->setNumberOfLines(0);
    note->setTextColor(QColor(0x99, 0x99, 0x99));
}

// The header skin and the button colours are applied again on every appearance.
void QXForgetPasswordViewController::viewDidAppear(bool) {
    header_->applySkin();
    V::paintActionButton(btn_confirmfound_, 5);
}

void QXForgetPasswordViewController::FailAlertView(const QString& message) {
    V::alert(QStringLiteral("提示信息"), message);
}

void QXForgetPasswordViewController::backgroundTap() {
    txtUserId_->resignFirstResponder();
    txtCardId_->resignFirstResponder();
}

void QXForgetPasswordViewController::backToMain() {
    // The keyboards are closed before the page is left.
    backgroundTap();
    QXAccountNavigation::show(QStringLiteral("id_LoginViewController"), QXAccountNavigation::From::Right, this);
}

void QXForgetPasswordViewController::getBackPasswordBySMS() {
    // Made once, on the first tap, with the page as parent; later taps reuse it.
    if (!dao_) {
        dao_ = new QXUserPasswordDAO(this);
        dao_->setDelegate(this);
    }
    const QString phone = txtUserId_->text();
    const QString cardId = txtCardId_->text();
    // The phone number needs at least 10 characters and must pass isMobile; an 11-digit number
    // passes the length check.
    if (phone.size() <= 9 || !QXAccountRules::isMobile(phone)) {
        FailAlertView(QStringLiteral("请输入正确的手机号码。"));
        return;
    }
    // The identity number needs at least 15 characters and must pass isIdentityNumber, so both 15-
    // and 18-character numbers pass the length check.
    if (cardId.size() <= 14 || !QXAccountRules::isIdentityNumber(cardId)) {
        FailAlertView(QStringLiteral("请输入正确的身份证号码。"));
        return;
    }
    dao_->RequestPassword(phone, cardId);
}

void QXForgetPasswordViewController::BeginRequest() { QXWaitingOverlay::show(view(), kOverlay); }

namespace {
constexpr const char* kRecoveryFailure = "系统错误，找回密码失败！";
}

void QXForgetPasswordViewController::FailedRequest(const QString& error) {
    QXWaitingOverlay::hide(view());
    // The generic failure message appears only when failureAlerted(error) is false.
    if (!dao_->failureAlerted(error)) FailAlertView(QString::fromUtf8(kRecoveryFailure));
}

void QXForgetPasswordViewController::SuccessRequest(const QByteArray& data) {
    QXWaitingOverlay::hide(view());
    // An empty reply counts as a failure.
    if (data.isEmpty()) {
        FailAlertView(QString::fromUtf8(kRecoveryFailure));
        return;
    }
    const QString text = QString::fromUtf8(data);
    if (text != QLatin1String("succeed")) {
        // Any reply other than "succeed" is shown verbatim as the alert message.
        FailAlertView(text);
        return;
    }
    FailAlertView(QStringLiteral("系统已经将您的密码发送至您的手机，请注意查收！"));
    // After success the page returns to the login page, closing the keyboards first.
    backToMain();
}
