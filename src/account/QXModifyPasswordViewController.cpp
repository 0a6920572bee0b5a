/*
 * Builds the password-change form and checks it before anything is sent. The current password must
 * be longer than two characters, the new one must be 6 to 15 characters and pass the shared rule,
 * and the confirmation must match. Only then is the data-access object asked to change the
 * password with the session key; the object is made on the first submit. It reports back through
 * BeginRequest, SuccessRequest or FailedRequest, each of which hides the waiting overlay before
 * alerting. Leaving, by the back button or after success, first drops the keyboard and then slides
 * the root page in from the right.
 */
#include "QXModifyPasswordViewController.h"
#include "AppDelegate.h"
#include "Button.h"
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
// Left and right inset of every row; most fields and lines span the screen width less two margins.
constexpr double kMargin = 20;
constexpr QXWaitingOverlay::Look kOverlay{.borderWidth = 2, .masksToBounds = true};
} // namespace

QXModifyPasswordViewController::QXModifyPasswordViewController(QObject* parent) : pf::ViewController(parent) {}

QXModifyPasswordViewController::~QXModifyPasswordViewController() = default;

void QXModifyPasswordViewController::viewDidLoad() {
    QWidget* root = view();
    pf::setBackgroundColor(root, Qt::white);
    const double w = pf::Screen::width(), h = pf::Screen::height();
    const double width = w - 2 * kMargin;

    // Added first, so the fields and buttons added later lie above it; a tap anywhere else on the
    // page closes the keyboard.
    auto* background = V::button(root, "backgroundcontrol", QRectF(0, 0, w, h), QString());
    background->onTouchUpInside(this, [this] { backgroundTap(); });

    header_ = std::make_unique<QXAccountHeader>(
        root, QXAccountHeader::Names{"view_headerpanel", "lb_headertitle", "img_headerback", "btn_headerback"},
        QStringLiteral("修改密码"));
    header_->back()->onTouchUpInside(this, [this] { backToMain(); });

    oldpassword_ = V::field(root, "oldpassword", QRectF(kMargin, 84, width, 36), QStringLiteral("请输入当前密码"),
                            this, V::Input::Secure);
    V::line(root, "view_line1", QRectF(kMargin, 120, width, 1));
    newpassword_ = V::field(root, "newpassword", QRectF(kMargin, 130, width, 36),
                            QStringLiteral("新密码（6至15位，含数字和字母）"), this, V::Input::Secure);
    V::line(root, "view_line2", QRectF(kMargin, 166, width, 1));
    // The confirmation field reaches the right edge (its width leaves out one margin only).
    confirmpassword_ = V::field(root, "confirmpassword", QRectF(kMargin, 176, w - kMargin, 36),
                                QStringLiteral("请再次输入新密码"), this, V::Input::Secure);
    V::line(root, "view_line3", QRectF(kMargin, 212, width, 1));

    Confirm_ = V::button(root, "Confirm", QRectF(kMargin, 232, width, 40), QStringLiteral("确认修改"), 17);
    V::paintActionButton(Confirm_, 4);
    Confirm_->onTouchUpInside(this, [this] { submitPass(); });
}

// Runs on every showing: the header and button are repainted and all three fields emptied, so no
// password typed on an earlier visit stays.
void QXModifyPasswordViewController::viewDidAppear(bool) {
    header_->applySkin();
    V::paintActionButton(Confirm_, 4);
    for (pf::TextField* field : {oldpassword_, newpassword_, confirmpassword_}) field->setText(QString());
}

bool QXModifyPasswordViewController::CheckPassword(const QString& text) { return QXAccountRules::CheckPassword(text); }

void QXModifyPasswordViewController::FailAlertView(const QString& message) {
    V::alert(QStringLiteral("提示信息"), message);
}

void QXModifyPasswordViewController::backgroundTap() {
    for (pf::TextField* field : {oldpassword_, newpassword_, confirmpassword_}) field->resignFirstResponder();
}

void QXModifyPasswordViewController::textFieldDoneEditing(pf::TextField* field) { field->resignFirstResponder(); }

bool QXModifyPasswordViewController::textFieldShouldReturn(pf::TextField* field) {
    textFieldDoneEditing(field);
    return true;
}

void QXModifyPasswordViewController::backToMain() {
    backgroundTap();
    QXAccountNavigation::show(QStringLiteral("id_RootViewController"), QXAccountNavigation::From::Right, this);
}

// Lengths count UTF-16 code units, as the phone's texts do.
void QXModifyPasswordViewController::submitPass() {
    backgroundTap();
    const QString current = oldpassword_->text();
    const QString fresh = newpassword_->text();
    QString refusal;
    // Checks run in order and only the first failing one is told. A current password "ab" gives
    // the current-password message even if the new one is also wrong, and a 5-character new
    // password fails on length before the letter-and-digit rule is tried.
    if (current.size() <= 2) refusal = QStringLiteral("请输入当前密码。");
    else if (fresh.size() < 6 || fresh.size() > 15) refusal = QStringLiteral("新密码长度应在6至15位之间。");
    else if (!CheckPassword(fresh)) refusal = QStringLiteral("新密码至少应包含数字、字母。");
    else if (fresh != confirmpassword_->text()) refusal = QStringLiteral("两次输入的密码不一致。");
    if (!refusal.isEmpty()) {
        FailAlertView(refusal);
        return;
    }
    // The DAO is made once, owned by the page, and reused by later submits with the page as its
    // delegate.
    if (!dao_) {
        dao_ = new QXUserPasswordDAO(this);
        dao_->setDelegate(this);
    }
    dao_->RequestChangePasswordN(AppDelegate::App()->sessionKey(), current, fresh);
}

void QXModifyPasswordViewController::BeginRequest() { QXWaitingOverlay::show(view(), kOverlay); }

namespace {
constexpr const char* kChangeFailure = "系统错误，修改密码失败！";
}

void QXModifyPasswordViewController::FailedRequest(const QString& error) {
    QXWaitingOverlay::hide(view());
    // Unless the DAO's failureAlerted check holds for this error, the fixed failure text is shown.
    if (!dao_->failureAlerted(error)) FailAlertView(QString::fromUtf8(kChangeFailure));
}

// A reply without a message (unreadable, or a refusal without text) gets a fixed text
// instead of an empty alert.
void QXModifyPasswordViewController::SuccessRequest(const QByteArray& data) {
    QXWaitingOverlay::hide(view());
    const QString text = QString::fromUtf8(data);
    // Only the exact text succeed counts; any other non-empty reply is shown to the user as the
    // service's own message.
    if (text == QLatin1String("succeed")) {
        FailAlertView(QStringLiteral("修改密码成功！"));
        // backToMain also drops the keyboard before showing the root page from the right.
        backToMain();
    } else if (text.isEmpty()) {
        FailAlertView(QString::fromUtf8(kChangeFailure));
    } else {
        FailAlertView(text);
    }
}
