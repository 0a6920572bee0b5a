/*
 * Runs the registration page: it builds the form, asks the DAO for an SMS check code, checks the
 * form and sends the registration. After a successful registration it signs the new account in
 * once, so the account row can be stored locally. type_ says which of the three steps an answer
 * belongs to, and each step sets it before calling the DAO, because the DAO answers through the
 * same SuccessRequest and FailedRequest. The check code arrives in the hidden label lbCheckCode_,
 * and registration is refused until that label holds something.
 */
#include "QXRegViewController.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "LineView.h"
#include "QXAccountHeader.h"
#include "QXAccountNavigation.h"
#include "QXAccountRules.h"
#include "QXAccountViews.h"
#include "QXCheckCodeCountdown.h"
#include "QXQxUserDAO.h"
#include "QXTool.h"
#include "QXWaitingOverlay.h"
#include "Screen.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
using V = QXAccountViews;

// Form rows: captions at x 10, fields and hints at x 85, 35 points short of the right edge.
constexpr double kCaptionX = 10, kCaptionW = 70, kFieldX = 85, kRowH = 30, kRightGap = 35;
// These are the fixed y positions of the agreement row and the register button below the form
// rows.
constexpr double kToggleY = 388, kRegisterY = 430;

// A check code as the service hands it on is short; a longer text is a message.
constexpr int kLongestCheckCode = 6;

// The tick shown while the user agrees; the page starts in that state.
const QString kAgreeImage = QStringLiteral("blueChose_ok.png");
const QString kDisagreeImage = QStringLiteral("icon_del.png");
} // namespace

QXRegViewController::QXRegViewController(QObject* parent) : pf::ViewController(parent) {}

QXRegViewController::~QXRegViewController() = default;

void QXRegViewController::viewDidLoad() {
    // The DAO is made here and owned by this controller, with this controller as its delegate
    // before any request can be sent.
    dao_ = new QXQxUserDAO(this);
    dao_->setDelegate(this);
    buildViews();
    // With CheckCode as the default, an answer that arrives before any step has set type_ is read
    // as a check-code reply.
    type_ = CheckCode;
    isIagreethedeal_ = true;
}

void QXRegViewController::buildViews() {
    QWidget* root = view();
    pf::setBackgroundColor(root, Qt::white);
    const double w = pf::Screen::width(), h = pf::Screen::height();
    const double fieldW = w - kFieldX - kRightGap;

    // A full-screen button, made before the other views, that ends editing when tapped.
    auto* back = V::button(root, "backcontrol", QRectF(0, 0, w, h), QString());
    back->onTouchUpInside(this, [this] { backwhentap(); });

    header_ = std::make_unique<QXAccountHeader>(
        root, QXAccountHeader::Names{"header_view", "header_lb_register", "header_img_back", "header_btn_return"},
        QStringLiteral("用户注册"));
    header_->back()->onTouchUpInside(this, [this] { backToLastViewController(); });

    auto caption = [&](const char* name, double y, const QString& text) {
        V::label(root, name, QRectF(kCaptionX, y, kCaptionW, kRowH), text);
    };
    auto hint = [&](const char* name, double y, double width, const QString& text) {
        pf::Label* label = V::label(root, name, QRectF(kFieldX, y, width, 16), text, 11);
        label->setTextColor(QColor(0x99, 0x99, 0x99));
    };
    auto field = [&](const char* name, double y, const QString& placeholder, V::Input input) {
        return V::field(root, name, QRectF(kFieldX, y, fieldW, kRowH), placeholder, this, input);
    };
    auto separator = [&](int n, double y) {
        V::line(root, QStringLiteral("view_line%1").arg(n).toLatin1().constData(),
                QRectF(kCaptionX, y, w - 20, 1));
    };

    caption("lb_account", 74, QStringLiteral("手机号码"));
    txtPhone_ = field("txtPhone", 74, QStringLiteral("请输入手机号码"), V::Input::Phone);
    // On screens shorter than the default height the hint runs to the right edge instead of
    // stopping with the fields.
    hint("lb_account_msg", 104, h < pf::Screen::kDefaultHeight ? w - kFieldX : fieldW,
         QStringLiteral("该号码用于登录和接收短信验证码"));
    separator(1, 124);

    btn_getcheckcode_ = V::button(root, "btn_getcheckcode", QRectF(kFieldX, 130, fieldW, kRowH),
                                  QXCheckCodeCountdown::idleTitle(), 14);
    V::paintActionButton(btn_getcheckcode_, 4);
    btn_getcheckcode_->onTouchUpInside(this, [this] { getCheckCode(); });
    // The countdown is tied to the check-code button and is started in getCheckCode.
    countdown_ = new QXCheckCodeCountdown(btn_getcheckcode_, this);

    caption("lb_checkcode", 166, QStringLiteral("验证码"));
    txtCheckCode_ = field("txtCheckCode", 166, QStringLiteral("请输入短信验证码"), V::Input::Number);
    // Receives the check-code request's answer; it is not for the eye.
    lbCheckCode_ = V::label(root, "lbCheckCode", QRectF(kFieldX, 166, fieldW, kRowH), QString());
    pf::setHidden(lbCheckCode_, true);
    separator(2, 200);

    caption("lb_pwd", 206, QStringLiteral("密码"));
    txtPassword_ = field("txtPassword", 206, QStringLiteral("请设置登录密码"), V::Input::Secure);
    hint("lb_pwd_msg", 236, w - kFieldX, QStringLiteral("8至15位，须同时包含数字和字母"));
    separator(3, 256);

    caption("lb_confirm", 262, QStringLiteral("确认密码"));
    txtConfirmPassword_ = field("txtConfirmPassword", 262, QStringLiteral("请再次输入密码"), V::Input::Secure);
    separator(4, 296);

    caption("lb_userid", 302, QStringLiteral("身份证号"));
    txtIDCard_ = field("txtIDCard", 302, QStringLiteral("请输入身份证号码"), V::Input::Text);
    separator(5, 336);

    caption("lb_tuijianaccount", 342, QStringLiteral("推荐人"));
    txtRecommandTel_ = field("txtRecommandTel", 342, QStringLiteral("推荐人手机号码（选填）"), V::Input::Phone);
    separator(6, 376);

    // The name travels in the registration body; the form does not ask for it.
    txtName_ = V::field(root, "txtName", QRectF(kFieldX, 0, fieldW, kRowH), QString(), this);
    pf::setHidden(txtName_, true);

    buildAgreementToggle(kToggleY);

    btnReg_ = V::button(root, "btnReg", QRectF(kCaptionX, kRegisterY, w - 2 * kCaptionX, 40),
                        QStringLiteral("注 册"), 17);
    V::paintActionButton(btnReg_, 4);
    btnReg_->onTouchUpInside(this, [this] { regBtn(); });
}

void QXRegViewController::buildAgreementToggle(double y) {
    QWidget* root = view();
    // The tick sits 5 points below the row top, so its 20-point height is centred in the 30-point
    // row.
    img_agreeornot_ = new pf::ImageView(QRectF(kCaptionX, y + 5, 20, 20));
    img_agreeornot_->setObjectName(QStringLiteral("img_agreeornot"));
    img_agreeornot_->setImage(pf::Image::named(kAgreeImage));
    pf::addSubview(root, img_agreeornot_);
    lb_iagree_ = V::label(root, "lb_iagree", QRectF(kCaptionX + 24, y, 60, kRowH), QStringLiteral("我同意"), 14);
    // The x of 0 is a placeholder; layoutToggle moves the link to sit after the label.
    btn_regprotocol_ = V::button(root, "btn_regprotocol", QRectF(0, y, 140, kRowH), QStringLiteral("《用户服务协议》"), 14);
    btn_regprotocol_->setContentHorizontalAlignment(Qt::AlignLeft);
    btn_regprotocol_->onTouchUpInside(this, [this] { seeregdealdetails(); });
    // The width of 84 is a placeholder that layoutToggle recomputes.
    btn_changeselect_ = V::button(root, "btn_changeselect", QRectF(kCaptionX, y, 84, kRowH), QString());
    btn_changeselect_->onTouchUpInside(this, [this] { AgreedealOrNot(); });
    layoutToggle();
}

// The label fits its text, the link follows it, and the toggle button covers tick and
// label; all three centred on the tick's height.
void QXRegViewController::layoutToggle() {
    // The label is resized first so the link position and the toggle width below use its new
    // width. For example, with the tick at x 10, the label at x 34 and a fitted width of 42, the
    // link goes to x 76 and the toggle to width 66.
    lb_iagree_->sizeToFit();
    const double middle = pf::centerY(img_agreeornot_);
    pf::setX(btn_regprotocol_, pf::x(lb_iagree_) + pf::width(lb_iagree_));
    const double left = pf::x(img_agreeornot_);
    pf::setFrame(btn_changeselect_,
                 QRectF(left, pf::y(btn_changeselect_), pf::x(lb_iagree_) + pf::width(lb_iagree_) - left,
                        pf::height(btn_changeselect_)));
    for (QWidget* v : std::initializer_list<QWidget*>{btn_changeselect_, lb_iagree_, btn_regprotocol_})
        pf::setCenterY(v, middle);
}

void QXRegViewController::viewDidAppear(bool) {
    // The skin colours are reapplied on every appearance, not just once at load.
    header_->applySkin();
    V::paintActionButton(btn_getcheckcode_, 4);
    V::paintActionButton(btnReg_, 4);
    btn_regprotocol_->setTitleColor(V::skinColor());
}

bool QXRegViewController::CheckPassword(const QString& text) { return QXAccountRules::CheckPassword(text); }

void QXRegViewController::FailAlertView(const QString& message) { QXTool::FailAlertView(message); }

void QXRegViewController::backwhentap() { pf::endEditing(view()); }

bool QXRegViewController::textFieldShouldReturn(pf::TextField*) {
    backwhentap();
    return true;
}

void QXRegViewController::getCheckCode() {
    // Taps are ignored while the button is disabled.
    if (!btn_getcheckcode_->isEnabled()) return;
    const QString phone = txtPhone_->text();
    if (!QXAccountRules::isMobile(phone)) {
        FailAlertView(QStringLiteral("请填写正确的手机号码。"));
        return;
    }
    // type_ is set before sending, so the reply is routed to checkCodeReply.
    type_ = CheckCode;
    dao_->RequestCheckCode_V1(phone);
    // The countdown starts right after sending and is not stopped by a failure.
    countdown_->start();
}

void QXRegViewController::regBtn() {
    backwhentap();
    const QString password = txtPassword_->text();
    const QString idCard = txtIDCard_->text();
    QString refusal;
    // The checks run in this order and only the first failure is shown. The code label must be
    // filled by an earlier code reply, and a password of 7 or 16 characters is refused while 8 to
    // 15 pass.
    if (!QXAccountRules::isMobile(txtPhone_->text())) refusal = QStringLiteral("请填写正确的手机号码。");
    else if (lbCheckCode_->text().isEmpty()) refusal = QStringLiteral("请获先取短信验证码并填写。");
    else if (txtCheckCode_->text().isEmpty()) refusal = QStringLiteral("请填写获取到的验证码。");
    else if (password.size() < 8 || password.size() > 15) refusal = QStringLiteral("密码不能少于8位和大于15位。");
    else if (!CheckPassword(password)) refusal = QStringLiteral("密码至少应包含数字、字母。");
    else if (txtConfirmPassword_->text() != password) refusal = QStringLiteral("两次输入的密码不一致。");
    else if (!QXAccountRules::isIdentityNumber(idCard)) refusal = QStringLiteral("请输入正确的证件号码！");
    if (!refusal.isEmpty()) {
        FailAlertView(refusal);
        return;
    }
    // A fresh record drops anything left over from an earlier attempt; registrationReply and
    // automaticLoginReply reuse this record.
    user_ = QXQxUser();
    user_.setUSER_NAME(txtName_->text());
    user_.setUSER_PHONE(txtPhone_->text());
    user_.setUSER_DOCUMENTS(idCard);
    user_.setUSER_PASSWORD(password);
    type_ = Registration;
    const QString timestamp = QXBaseDAO::getStringFromNow(QStringLiteral("yyyyMMddHHmmss"));
    // The timestamp uses local time to the second, in year-month-day-hour-minute-second order.
    dao_->RequestDataN(user_.Getxmlstr(timestamp, txtCheckCode_->text(), txtRecommandTel_->text()));
}

void QXRegViewController::AgreedealOrNot() {
    isIagreethedeal_ = !isIagreethedeal_;
    img_agreeornot_->setImage(pf::Image::named(isIagreethedeal_ ? kAgreeImage : kDisagreeImage));
    lb_iagree_->setText(isIagreethedeal_ ? QStringLiteral("我同意") : QStringLiteral("我不同意"));
    layoutToggle();
    // Hiding the register button is the only thing that blocks registration without agreement;
    // regBtn itself does not check the flag.
    pf::setHidden(btnReg_, !isIagreethedeal_);
}

void QXRegViewController::seeregdealdetails() {
    QXAccountNavigation::show(QStringLiteral("id_QXAgreementViewController"), QXAccountNavigation::From::Left, this);
}

void QXRegViewController::backToLastViewController() {
    QXAccountNavigation::show(QStringLiteral("id_LoginViewController"), QXAccountNavigation::From::Right, this);
}

void QXRegViewController::BeginRequest() { QXWaitingOverlay::show(view(), {.borderWidth = 2, .masksToBounds = true}); }

void QXRegViewController::ViewDidFinishLoad() { QXWaitingOverlay::hide(view()); }

// The countdown goes on: the service may still send the SMS. A failure the connection
// alert did not tell gets the text of the step's unknown reply.
void QXRegViewController::FailedRequest(const QString& error) {
    // The waiting overlay is removed first, whatever the step.
    ViewDidFinishLoad();
    if (dao_->failureAlerted(error)) {
        // After the connection alert, only the automatic sign-in still needs handling, because its
        // failure must also leave the page.
        if (type_ == AutomaticLogin) automaticLoginFailed();
        return;
    }
    switch (type_) {
    // An empty text makes each reply handler take its failure branch.
    case CheckCode: checkCodeReply(QString()); break;
    case Registration: registrationReply(QString()); break;
    case AutomaticLogin: automaticLoginFailed(); break;
    }
}

void QXRegViewController::SuccessRequest(const QByteArray& data) {
    ViewDidFinishLoad();
    const QString text = QString::fromUtf8(data);
    switch (type_) {
    case CheckCode: checkCodeReply(text); break;
    case Registration: registrationReply(text); break;
    case AutomaticLogin: automaticLoginReply(text); break;
    }
}

// "error" is the data layer's word for an unreadable reply: no code came.
void QXRegViewController::checkCodeReply(const QString& text) {
    // The DAO answers an undecipherable code as empty bytes, so an empty text here means no code
    // arrived.
    if (text.isEmpty() || text == QLatin1String("systemerror") || text == QLatin1String("error"))
        FailAlertView(QStringLiteral("获取验证码失败，请重试！"));
    else if (text == QLatin1String("parametererror"))
        FailAlertView(QStringLiteral("该手机号码已经注册，请重新输入手机号码！"));
    else if (text.size() <= kLongestCheckCode)
        lbCheckCode_->setText(text);
    else
        FailAlertView(text);
}

// After a registration the new account signs in once, only to store its row locally.
void QXRegViewController::registrationReply(const QString& text) {
    // Only the exact word "succeed" counts as success; an empty text from FailedRequest lands here
    // as a failure.
    if (text != QLatin1String("succeed")) {
        V::alert(QStringLiteral("注册提示"), QStringLiteral("注册失败，请重试！"));
        return;
    }
    V::alert(QStringLiteral("提示信息"), QStringLiteral("注册成功！"));
    user_.setUSER_NAME(QStringLiteral("")); // an empty check code is still sent
    // type_ is set before the login request, so its reply goes to automaticLoginReply.
    type_ = AutomaticLogin;
    dao_->RequestQXUserN(user_);
}

void QXRegViewController::automaticLoginReply(const QString& text) {
    // A login success head such as "|d|p|k" splits into four fields with an empty first one. A
    // plain word such as "error" gives one field and counts as a failure.
    const QStringList fields = text.split(QLatin1Char('|'));
    if (fields.size() == 4) {
        // Every local account table is wiped before the insert, so the new row becomes the only
        // one and the first row that resultSet returns.
        dao_->deleteAtRow(-1);
        user_.setUSER_PASSWORD(fields.at(2));
        user_.setUSER_SIGN(fields.at(3));
        user_.setUSER_EXPRIE_DATE(fields.at(1));
        // The stored record keeps the phone, the ID number and the name from the form, together
        // with the password, sign and expiry date from the reply.
        dao_->insertObject(user_);
        backToLastViewController();
    } else {
        automaticLoginFailed();
    }
}

// The account exists: whatever stopped the sign-in, the user signs in on the login page
// (staying here would offer a second registration of the same number).
void QXRegViewController::automaticLoginFailed() {
    V::alert(QStringLiteral("登录消息提示"), QStringLiteral("系统错误，自动登录失败，请手动登录。"));
    backToLastViewController();
}
