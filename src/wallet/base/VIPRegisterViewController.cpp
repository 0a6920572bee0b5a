/*
 * Builds the mall member's "create and bind" form: seven tagged fields in a white panel, an
 * agreement tick box and a submit button, all inside one scroll view. Every request goes through
 * the base controller's requestServer, and resquestSuccess dispatches each reply by codeType().
 * Submitting runs entryProblem, then asks for server data. The PUB_KEY and SYS_DATA of that reply
 * seal the confirming passwords in regesiterRequestWithPUB_KEY, whose register-and-bind request
 * ends in bindingSucceeded. The agreement state is a namespace-wide flag, and fields are found by
 * tag under scrollView, so createUI must have run before any field lookup.
 */
#include "VIPRegisterViewController.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "PasswordTextField.h"
#include "Screen.h"
#include "ScrollView.h"
#include "TapGestureRecognizer.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexAccountLook.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexCodeCountdown.h"
#include "WalvexLook.h"
#include "WalvexScreenOpener.h"
#include "WalvexUserEntity.h"

namespace {
// Shared by every instance and by the static agreementAccepted. viewDidLoad resets it,
// acceptBtnClick flips it, and entryProblem refuses to submit while it is false.
bool g_agreement = true; // one agreement flag for the whole module
// Width of the caption column that placeRow gets for every one of the seven rows.
constexpr double kLabelWidth = 100;

// A missing reply gives a null text, which is then handed to refuse as the message.
QString repmsg(const std::optional<QJsonObject>& reply) {
    return reply ? reply->value(QStringLiteral("repmsg")).toString() : QString();
}
// Only the empty text and exactly one space count as blank, so "  " or " 1" pass this test.
bool blank(const QString& text) { return text.isEmpty() || text == QLatin1String(" "); }
} // namespace

VIPRegisterViewController::VIPRegisterViewController(QObject* parent)
    : VIPMemberBaseViewController(QStringLiteral("创建并绑定"), parent) {}

bool VIPRegisterViewController::agreementAccepted() { return g_agreement; }

void VIPRegisterViewController::viewDidLoad() {
    // Reset before anything is built because the tick box is created selected; a false flag left
    // by an earlier screen would otherwise contradict the ticked box.
    g_agreement = true;
    VIPMemberBaseViewController::viewDidLoad();
    createUI();
}

void VIPRegisterViewController::createUI() {
    const QRectF screen(QPointF(0, 0), pf::bounds(view()).size());
    scrollView = new pf::ScrollView(screen, view());
    scrollView->setObjectName(QStringLiteral("scrollView"));
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->setBounces(false);
    // The form covers the view: a touch on it outside the fields puts the keyboard away too.
    new pf::TapGestureRecognizer(scrollView, [this](pf::GestureRecognizer*) { pf::endEditing(view()); });
    const double width = screen.width();
    note(QRectF(10, 8, width - 20, 20), scrollView, QStringLiteral("只差一步即可完成登录设置"));
    // Seven rows high, one per Tag from kPhone to kCode.
    auto* panel = new pf::View(QRectF(0, 35, width, 7 * kRowHeight), scrollView);
    pf::setBackgroundColor(panel, Qt::white);
    buildForm(panel);
    // The agreement line, the button and the scroll extent are all placed relative to the panel's
    // bottom: 12, 50 and 110 points below it.
    const double below = 35 + 7 * kRowHeight;
    buildAgreement(below + 12);
    auto* submit = WalvexAccountLook::accentButton(QRectF(10, below + 50, width - 20, 40), scrollView,
                                                   QStringLiteral("确认注册"), QStringLiteral("regesterBtnClick"));
    submit->onTouchUpInside(this, [this] { regesterBtnClick(); });
    scrollView->setContentSize(QSizeF(width, below + 110));
}

void VIPRegisterViewController::buildForm(QWidget* panel) {
    struct Row { int tag; const char* label; const char* placeholder; };
    // Kept in tag order, because the row index passed to placeRow is the tag minus kPhone (kPhone
    // lands in row 0 and kCode in row 6).
    static const Row rows[] = {
        {kPhone, "手机号码:", "请输入手机号"},          {kName, "真实姓名:", "请输入真实姓名"},
        {kLoginPwd, "登录密码:", "请输入登录密码"},     {kLoginPwdAgain, "确认登录密码:", "请输入确认登录密码"},
        {kPayPwd, "支付密码:", "请输入支付密码"},       {kPayPwdAgain, "确认支付密码:", "请输入确认支付密码"},
        {kCode, "短信校验码:", "校验码"},
    };
    for (const Row& row : rows) {
        const QString placeholder = QString::fromUtf8(row.placeholder);
        pf::TextField* field = nullptr;
        // The four password tags, kLoginPwd through kPayPwdAgain, get secure fields with the
        // shared password settings and no delegate. The other three become plain fields with this
        // controller as delegate.
        if (row.tag >= kLoginPwd && row.tag <= kPayPwdAgain) {
            auto* secure = new kb::PasswordTextField(QRectF(), panel);
            WalvexAccountLook::setUpPasswordField(secure, placeholder);
            field = secure;
        } else {
            field = new pf::TextField(panel);
            field->setPlaceholder(placeholder);
            field->setDelegate(this);
            // The name keeps the default keyboard and no length limit. The phone is limited to 11
            // digits and the code to 6.
            if (row.tag != kName)
                WalvexAccountLook::setUpNumberField(field, placeholder, row.tag == kPhone ? 11 : 6);
        }
        pf::setTag(field, row.tag);
        placeRow(panel, row.tag - kPhone, QString::fromUtf8(row.label), field, kLabelWidth);
    }
    // Narrows the code field by 100 points, leaving room for the code button that codeButton
    // places on row 6.
    pf::setWidth(field(kCode), pf::width(field(kCode)) - 100);
    codeButton(panel, kCode - kPhone)->onTouchUpInside(this, [this] { messageBtnClick(); });
}

void VIPRegisterViewController::buildAgreement(double y) {
    const double width = pf::Screen::bounds().width();
    auto* box = new pf::Button(QRectF(10, y, 20, 20), scrollView);
    box->setObjectName(QStringLiteral("acceptBtnClick"));
    box->setImage(WalvexLook::image(QStringLiteral("circle_ic")));
    box->setImage(WalvexLook::image(QStringLiteral("choicebox_btn_n")), pf::Button::Selected);
    // Starts ticked to match g_agreement, which viewDidLoad has just set to true.
    box->setSelected(true);
    box->onTouchUpInside(this, [this, box] { acceptBtnClick(box); });
    auto* link = new pf::Button(QRectF(35, y - 2, width - 45, 24), scrollView);
    link->setObjectName(QStringLiteral("protocolBtnClick"));
    // One title in two colours: only the agreement's name, from the eighth character on,
    // carries the accent colour.
    const QString text = QStringLiteral("我已阅读并同意《澜钱包用户服务协议》");
    const std::pair<QString, QColor> runs[] = {{text.left(7), QColor(Qt::black)},
                                                {text.mid(7, 11), WalvexLook::primary()}};
    double x = 0;
    for (const auto& [words, colour] : runs) {
        // Each run spans from x to the link's right edge. x then grows by the run's fitted width,
        // so the agreement's name starts where the lead-in words end.
        auto* run = new pf::Label(QRectF(x, 0, pf::width(link) - x, pf::height(link)), link);
        run->setFont(pf::systemFont(14));
        run->setTextColor(colour);
        run->setText(words);
        // Lets touches pass through the labels to the link button beneath them.
        run->setAttribute(Qt::WA_TransparentForMouseEvents);
        x += run->sizeThatFits(pf::size(link)).width();
    }
    link->onTouchUpInside(this, [this] { WalvexScreenOpener::pushUserAgreement(this); });
}

pf::TextField* VIPRegisterViewController::field(int tag) const {
    // Searches scrollView for the tag. It gives null when no view has that tag or the view is not
    // a TextField.
    return qobject_cast<pf::TextField*>(pf::viewWithTag(scrollView, tag));
}

kb::PasswordTextField* VIPRegisterViewController::secureField(int tag) const {
    // Null for the plain-field tags (phone, name, code), since their views are not secure fields.
    return qobject_cast<kb::PasswordTextField*>(field(tag));
}

void VIPRegisterViewController::viewWillDisappear(bool animated) {
    VIPMemberBaseViewController::viewWillDisappear(animated);
    // Stops a running code countdown when the screen goes away.
    if (countdown_) countdown_->stop();
}

bool VIPRegisterViewController::textFieldShouldChangeCharacters(pf::TextField* f, int location, int, const QString&) {
    // For the code field, edits at position 6 or later are refused. With "12345" typed, a digit at
    // location 5 is taken but one at location 6 is not. Every other field accepts all edits.
    return pf::tag(f) != kCode || location < 6;
}

void VIPRegisterViewController::toolBarBtnClick() {
    // Resigns whichever of the seven fields holds the keyboard, stopping at the first one found.
    for (int tag = kPhone; tag <= kCode; ++tag)
        if (pf::TextField* f = field(tag); f && f->isFirstResponder()) return void(f->resignFirstResponder());
}

void VIPRegisterViewController::fieldDidEndEditing(pf::TextField* f) {
    // Leaving the phone field checks whether the number already has an account. An empty number
    // only toasts and returns before textFieldBool is set.
    if (pf::tag(f) == kPhone) {
        if (f->text().isEmpty()) return toastResult(QStringLiteral("请填写手机号"));
        requestServer(WalvexBuildJsonString::detectionThePhoneExistsStatus(f->text()), WalvexCatalogue::kCheckLoginId,
                      WalvexCatalogue::kCodeCheckLoginId);
    }
    // Any field's end of editing arms textFieldBool, which regesterBtnClick requires before it
    // sends anything.
    textFieldBool = true;
}

void VIPRegisterViewController::acceptBtnClick(pf::Button* box) {
    // The flag takes the box's new state: tapping a selected box gives false and an unselected
    // box.
    g_agreement = !box->isSelected();
    box->setSelected(!box->isSelected());
}

void VIPRegisterViewController::messageBtnClick() {
    pf::endEditing(view());
    // A tap does nothing unless the countdown's count equals WalvexCodeCountdown::kSeconds.
    if (countdown_->count() != WalvexCodeCountdown::kSeconds) return;
    const QString phone = field(kPhone)->text();
    if (phone.isEmpty()) return toastResult(QStringLiteral("请输入手机号"));
    // The reply arrives under kCodeMallCode, where resquestSuccess starts or stops the countdown.
    requestServer(WalvexBuildJsonString::getVIPMessageWithMBL_NO(phone, QStringLiteral("1"), QString()),
                  WalvexCatalogue::kSendCodeNoSession, WalvexCatalogue::kCodeMallCode);
}

// Returns the first problem found, in this order: agreement, blank fields, phone format, code
// length, login pair, pay pair, then each secure field's verify. An empty text means every check
// passed.
QString VIPRegisterViewController::entryProblem() {
    if (!g_agreement) return QStringLiteral("请同意《澜钱包用户服务协议》");
    for (int tag = kPhone; tag <= kCode; ++tag) {
        if (!blank(field(tag)->text())) continue;
        // Clears textFieldBool, so another end of editing is needed before a later submit can
        // send.
        textFieldBool = false;
        return QStringLiteral("信息不能为空或有空格");
    }
    if (!isMallPhone(field(kPhone)->text())) return QStringLiteral("请输入正确的手机号格式");
    if (field(kCode)->text().size() != 6) {
        textFieldBool = false;
        return QString::fromUtf8(kCodeLength);
    }
    // Compares the measured values of each password pair.
    if (secureField(kLoginPwd)->getMeasureValue() != secureField(kLoginPwdAgain)->getMeasureValue())
        return QStringLiteral("两次输入的登录密码不相同!");
    if (secureField(kPayPwd)->getMeasureValue() != secureField(kPayPwdAgain)->getMeasureValue())
        return QStringLiteral("两次输入的支付密码不相同!");
    // A password its field would not seal is refused here, before anything is sent.
    for (int tag = kLoginPwd; tag <= kPayPwdAgain; ++tag)
        if (secureField(tag)->verify() != 0) return QString::fromUtf8(kPasswordRule);
    return {};
}

void VIPRegisterViewController::regesterBtnClick() {
    const QString problem = entryProblem();
    if (!problem.isEmpty()) return toastResult(problem);
    // When every check passes but textFieldBool is false (no field has ended editing since load or
    // since the last clearing), only the generic error is shown.
    if (textFieldBool)
        requestServer(WalvexBuildJsonString::getServicerTimeJsonString(), WalvexCatalogue::kQueryData,
                      WalvexCatalogue::kCodeQueryData);
    else
        toastResult(QStringLiteral("填入的信息有误!请核对!"));
    pf::endEditing(view());
}

void VIPRegisterViewController::regesiterRequestWithPUB_KEY(const QString& key, const QString& time) {
    pf::endEditing(view());
    QStringList sealed;
    // Only the confirming fields are sealed; entryProblem has already made each pair equal. The
    // key must be set on a field before getValue(time) seals its content.
    for (int tag : {kLoginPwdAgain, kPayPwdAgain}) {
        secureField(tag)->setApplicationPlatformModulus(key);
        sealed << secureField(tag)->getValue(time);
    }
    const WalvexUserEntity& entity = WalvexUserEntity::Instance();
    const auto params = WalvexBuildJsonString::getVIPRegisterWithUsrId(
        field(kPhone)->text(), sealed[0], sealed[1], field(kName)->text(), field(kCode)->text(),
        entity.SHOPLOGINACCOUNT, entity.ACCESSMERCHANTNO);
    // An empty result from the builder is reported as an empty password, and nothing is sent.
    if (!params) return toastResult(QStringLiteral("密码为空"));
    requestServer(*params, WalvexCatalogue::kRegisterAndBind, WalvexCatalogue::kCodeMallBind);
}

void VIPRegisterViewController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    // A missing reply or a missing "repcd" gives an empty code, which does not match kSuccess.
    const QString repcd = reply ? reply->value(QStringLiteral("repcd")).toString() : QString();
    const bool ok = repcd == QLatin1String(WalvexCatalogue::kSuccess);
    switch (codeType()) {
    case WalvexCatalogue::kCodeCheckLoginId:
        // For the number check, success needs no action. Any other outcome, including no reply,
        // refuses with the "already registered" message.
        if (!ok) refuse(reply, QStringLiteral("此手机号码已注册，请使用其它手机号码进行注册"));
        return;
    case WalvexCatalogue::kCodeMallCode:
        if (ok) {
            toastResult(QString::fromUtf8(kCodeSent));
            // The countdown starts only after the code was sent. Any failure stops it and shows
            // the server's message.
            return countdown_->start();
        }
        countdown_->stop();
        return refuse(reply, repmsg(reply));
    case WalvexCatalogue::kCodeQueryData:
        if (!ok) return refuse(reply, repmsg(reply));
        // PUB_KEY becomes the sealing key and SYS_DATA the time passed to the fields' getValue.
        return regesiterRequestWithPUB_KEY(reply->value(QStringLiteral("PUB_KEY")).toString(),
                                           reply->value(QStringLiteral("SYS_DATA")).toString());
    case WalvexCatalogue::kCodeMallBind:
        if (!ok) return refuse(reply, repmsg(reply));
        // A successful bind hands the whole reply on to bindingSucceeded.
        return bindingSucceeded(*reply);
    default: return;
    }
}
