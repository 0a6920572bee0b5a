/*
 * Builds the wallet login screen as a three-row table (account with its saved-accounts list,
 * password, action buttons) and runs the two-request login. loginBtClick checks the typed account
 * and the password length, then asks for query data. resquestSuccess tells the two replies apart
 * by codeType(). The query-data reply goes to queryDataReply, which enciphers the password with
 * that reply's key and time data and sends the login request. loginReply copies the session fields
 * into WalvexUserEntity, opens the pay screen and stores the account as the only saved one, which
 * the constructor reads back on the next visit.
 */
#include "WalvexLoginController.h"
#include <QLoggingCategory>
#include <QVariantList>
#include <QVariantMap>
#include "AlertView.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "NavigationItem.h"
#include "PasswordTextField.h"
#include "Screen.h"
#include "TableView.h"
#include "TapGestureRecognizer.h"
#include "TableViewCell.h"
#include "TextField.h"
#include "UserDefaults.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexLook.h"
#include "WalvexScreenOpener.h"
#include "WalvexUserEntity.h"
#include "WalvexValidateCheck.h"

Q_DECLARE_LOGGING_CATEGORY(qxWallet)

namespace {
constexpr int kEncryptType = 92;
const QColor kSavedAccountColour = QColor::fromRgbF(0.741, 0.738, 0.785);

// A missing key yields an empty string.
QString textOf(const QJsonObject& reply, const char* key) { return reply.value(QLatin1String(key)).toString(); }

// The shared look of the two text buttons in the actions row.
pf::Button* textButton(const QString& title, const QRectF& frame, QWidget* parent, pf::Button::Type type) {
    auto* button = new pf::Button(frame, parent, type);
    button->setTitle(title);
    button->setTitleColor(WalvexLook::primary());
    button->setFont(pf::systemFont(17));
    return button;
}
} // namespace

WalvexLoginController::WalvexLoginController(QObject* parent) : WalvexBaseViewController(parent) {
    auto& defaults = pf::UserDefaults::standard();
    // Saved accounts are a list of maps, each holding "user"; entries without a non-empty user are
    // skipped, and the order is kept, so the last entry is the one offered first.
    for (const QVariant& entry : defaults.objectForKey(QString::fromUtf8(kUsersKey)).toList()) {
        const QString user = entry.toMap().value(QStringLiteral("user")).toString();
        if (!user.isEmpty()) userList_ << user;
    }
    defaults.synchronize();
}

WalvexLoginController::~WalvexLoginController() { qCDebug(qxWallet) << "wallet login screen released"; }

void WalvexLoginController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    loginTitle_ = new pf::Label(QRectF(0, 0, 100, 44));
    loginTitle_->setObjectName(QStringLiteral("loginTitle"));
    loginTitle_->setFont(pf::boldSystemFont(20));
    loginTitle_->setTextColor(Qt::white);
    loginTitle_->setTextAlignment(Qt::AlignHCenter);
    loginTitle_->setText(QStringLiteral("登 录"));
    pf::NavigationItem* item = pf::NavigationItem::of(this);
    item->setTitleView(loginTitle_);
    setTitle(QStringLiteral("登 录"));

    const double width = pf::Screen::bounds().width();
    // Starts 20 points down and is 64 points shorter than the view.
    loginTab_ = new pf::TableView(QRectF(0, 20, width, pf::height(view()) - 64), pf::TableView::Style::Plain, view());
    loginTab_->setObjectName(QStringLiteral("loginTab"));
    pf::setBackgroundColor(loginTab_, Qt::white);
    loginTab_->setDataSource(this);
    loginTab_->setDelegate(this);
    loginTab_->setAllowsSelection(false);
    loginTab_->reloadData();

    // A touch on the screen outside the table closes the account keyboard; the account
    // field then takes digits from the number pad until the row is built again.
    new pf::TapGestureRecognizer(view(), [this](pf::GestureRecognizer* tap) {
        // phoneNum_ is null until the account row is built, so taps before that do nothing.
        if (!phoneNum_ || (loginTab_ && pf::frame(loginTab_).contains(tap->locationInView(view())))) return;
        phoneNum_->resignFirstResponder();
        phoneNum_->setKeyboardType(pf::TextField::KeyboardType::NumberPad);
    });

    setLeftItemToBack();
    showNavigationBar(false);
    pf::setBackgroundColor(view(), WalvexLook::background());
    auto* signUp = new pf::Button(QRectF(0, 0, 44, 44), nullptr, pf::Button::Type::System);
    signUp->setObjectName(QStringLiteral("signInItem"));
    signUp->setTitle(QStringLiteral("注册"));
    signUp->setTitleColor(Qt::white);
    signUp->onTouchUpInside(this, [this] { signIn(); });
    item->setRightBarButtonItem(new pf::BarButtonItem(signUp, this));
}

void WalvexLoginController::viewWillAppear(bool animated) {
    WalvexBaseViewController::viewWillAppear(animated);
    showNavigationBar(true);
}

double WalvexLoginController::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) {
    // Row 0 grows with the saved-accounts list (see openUserLists); row 2 takes the rest of the
    // view, e.g. 567 for a 667-point view, and never goes negative.
    if (indexPath.row == 0) return cellHeight_;
    if (indexPath.row == 1) return kRowHeight;
    return std::max(0.0, pf::height(view()) - 100);
}

pf::TableViewCell* WalvexLoginController::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    // The password and actions rows are built once: a reload of the account row must not
    // take the typed password with it.
    if (indexPath.row == 1 && passwordCell_) return passwordCell_;
    if (indexPath.row == 2 && actionsCell_) return actionsCell_;
    // Indexed by row, which the fixed count of three rows keeps within 0 to 2.
    static const char* const kIdentifiers[] = {"loginCell", "loginPasswordCell", "loginActionsCell"};
    const QString identifier = QString::fromLatin1(kIdentifiers[indexPath.row]);
    pf::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, identifier);
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    pf::Layer::of(cell)->setMasksToBounds(true);
    // A reused cell still holds the widgets of its last build, so they are removed before the row
    // is built again.
    for (QWidget* child : pf::subviews(cell->contentView())) pf::removeFromSuperview(child);
    pf::setFrame(cell, QRectF(0, 0, pf::width(table), heightForRowAtIndexPath(table, indexPath)));
    if (indexPath.row == 0) buildAccountRow(cell);
    else if (indexPath.row == 1) buildPasswordRow(cell);
    else buildActionsRow(cell);
    return cell;
}

void WalvexLoginController::buildAccountRow(pf::TableViewCell* cell) {
    const double width = pf::Screen::bounds().width();
    QWidget* content = cell->contentView();
    auto* icon = new pf::ImageView(QRectF(20, 15, 20, 20), content);
    icon->setImage(WalvexLook::image(QStringLiteral("username_ic.png")));
    icon->setContentMode(pf::ContentMode::ScaleAspectFit);

    // Each build makes a new field and points phoneNum_ at it; the field starts from the last
    // saved account, not from any earlier typed text.
    phoneNum_ = new pf::TextField(QRectF(55, 0, width - 105, kRowHeight), content);
    phoneNum_->setObjectName(QStringLiteral("phoneNum"));
    phoneNum_->setPlaceholder(QStringLiteral("请输入登录账号"));
    phoneNum_->setClearButtonEnabled(true);
    if (!userList_.isEmpty()) phoneNum_->setText(userList_.last());
    setToolBarWithTargetTextField(phoneNum_);

    openBtn_ = new pf::Button(QRectF(width - 30, 20, 14, 8), content);
    openBtn_->setObjectName(QStringLiteral("openBtn"));
    openBtn_->setBackgroundImage(WalvexLook::image(QStringLiteral("pull_down_btn@2x.png")));
    openBtn_->setBackgroundImage(WalvexLook::image(QStringLiteral("pull_up_btn@2x.png")), pf::Button::Selected);
    openBtn_->onTouchUpInside(this, [this] { openUserLists(); });

    // Each saved account is a grey label with a button over it, one 50-point line each below the
    // field. With two accounts the lines sit at 50 and 100 and show only when the row is opened to
    // 150, since the cell clips to its bounds.
    for (int i = 0; i < userList_.size(); ++i) {
        const QRectF line(55, kRowHeight * (i + 1), width - 55, kRowHeight);
        auto* label = new pf::Label(line, content);
        label->setText(userList_.at(i));
        label->setTextColor(kSavedAccountColour);
        auto* choose = new pf::Button(line, content, pf::Button::Type::System);
        choose->setObjectName(QStringLiteral("chooseUser%1").arg(i));
        pf::setTag(choose, i);
        choose->onTouchUpInside(this, [this, i] { chooseUser(i); });
    }
}

void WalvexLoginController::buildPasswordRow(pf::TableViewCell* cell) {
    // Remembered so that later reloads return this cell instead of building a second password
    // field.
    passwordCell_ = cell;
    const double width = pf::Screen::bounds().width();
    QWidget* content = cell->contentView();
    auto* icon = new pf::ImageView(QRectF(20, 15, 20, 20), content);
    icon->setImage(WalvexLook::image(QStringLiteral("password_ic@2x.png")));
    icon->setContentMode(pf::ContentMode::ScaleAspectFit);

    passfield_ = new kb::PasswordTextField(QRectF(55, 0, width - 55, kRowHeight), content, true);
    passfield_->setObjectName(QStringLiteral("_passfield"));
    passfield_->setPlaceholder(QStringLiteral("请输入密码"));
    passfield_->setKbdRandom(false);
    passfield_->setDelegate(this);
    passfield_->setEncryptType(kEncryptType);
    setToolBarWithTargetTextField(passfield_);
}

void WalvexLoginController::buildActionsRow(pf::TableViewCell* cell) {
    actionsCell_ = cell;
    const double width = pf::Screen::bounds().width();
    QWidget* content = cell->contentView();
    pf::setBackgroundColor(content, WalvexLook::background());

    auto* login = new pf::Button(QRectF(20, 20, width - 40, 40), content);
    login->setObjectName(QStringLiteral("loginBtn"));
    login->setTitle(QStringLiteral("用户登录"));
    login->setTitleColor(Qt::white);
    pf::setBackgroundColor(login, WalvexLook::primary());
    pf::Layer::of(login)->setCornerRadius(5);
    pf::Layer::of(login)->setMasksToBounds(true);
    login->onTouchUpInside(this, [this] { loginBtClick(); });

    auto* member = textButton(QStringLiteral("澜商城会员登录"), QRectF(10, 80, 140, 40), content, pf::Button::Type::System);
    member->setObjectName(QStringLiteral("memberBtn"));
    member->onTouchUpInside(this, [this] { memberBtnClick(); });
    // This application's own channel has no mall members.
    pf::setHidden(member, WalvexUserEntity::Instance().sFlag == QLatin1String("ldt"));

    auto* forgot = textButton(QStringLiteral("忘记密码？"), QRectF(width - 100, 80, 100, 40), content, pf::Button::Type::Custom);
    forgot->setObjectName(QStringLiteral("findPasswordBtn"));
    forgot->onTouchUpInside(this, [this] { findPassword(); });
}

void WalvexLoginController::reloadAccountRow() {
    if (loginTab_) loginTab_->reloadData();
}

void WalvexLoginController::openUserLists() {
    // Toggles from the button's current state; with no button yet it opens.
    const bool open = !(openBtn_ && openBtn_->isSelected());
    // The open height is one line for the field plus one per saved account: two accounts give
    // 50*2+50 = 150.
    cellHeight_ = open ? kRowHeight * userList_.size() + kRowHeight : kRowHeight;
    reloadAccountRow();
    // Set after the reload, so it lands on the button of the rebuilt row.
    if (openBtn_) openBtn_->setSelected(open);
}

void WalvexLoginController::chooseUser(int index) {
    // Out-of-range indices are ignored.
    if (index < 0 || index >= userList_.size()) return;
    cellHeight_ = kRowHeight;
    reloadAccountRow();
    if (openBtn_) openBtn_->setSelected(false);
    // Written after the reload, which resets the rebuilt field to the last saved account.
    if (phoneNum_) phoneNum_->setText(userList_.at(index));
}

void WalvexLoginController::signIn() { WalvexScreenOpener::push(this, QStringLiteral("WalvexRegisterViewController")); }

void WalvexLoginController::findPassword() {
    WalvexScreenOpener::push(this, QStringLiteral("WalvexForgetPasswordViewController"));
}

void WalvexLoginController::memberBtnClick() {
    WalvexScreenOpener::push(this, QStringLiteral("VIPLoginOrRegisterViewController"));
}

void WalvexLoginController::toolBarBtnClick() {
    // Closes the account keyboard when it is up, otherwise the password one.
    if (phoneNum_ && phoneNum_->isFirstResponder()) phoneNum_->resignFirstResponder();
    else if (passfield_) passfield_->resignFirstResponder();
}

void WalvexLoginController::loginBtClick() {
    pf::endEditing(view());
    const QString account = phoneNum_ ? phoneNum_->text() : QString();
    // Only the password's length is checked here; its enciphered value is read later, from the
    // query-data reply.
    const int typed = passfield_ ? int(passfield_->text().size()) : 0;
    if (account.isEmpty()) return toastResult(QStringLiteral("请输入手机号"));
    if (!WalvexValidateCheck().checkMdn(account)) return toastResult(QStringLiteral("手机号输入有误"));
    if (typed == 0) return toastResult(QStringLiteral("请输入登录密码"));
    // Accepted lengths are 6 to 12 inclusive, so 5 and 13 are refused.
    if (typed > 12 || typed < 6) return toastResult(QStringLiteral("密码长度必须6~12位"));
    // The login is not sent yet: this asks for the query data whose key and time data
    // queryDataReply uses to encipher the password.
    requestServer(WalvexBuildJsonString::getServicerTimeJsonString(), WalvexCatalogue::kQueryData,
                  WalvexCatalogue::kCodeQueryData);
    // phoneNum_ is non-null here, since a null field gives an empty account, which has already
    // returned above.
    phoneNum_->resignFirstResponder();
}

void WalvexLoginController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    // A missing reply gives an empty code, which counts as a failure below.
    const QString repcd = reply ? textOf(*reply, "repcd") : QString();
    const bool login = codeType() == WalvexCatalogue::kCodeLogin;
    if (repcd == QLatin1String(WalvexCatalogue::kSuccess)) {
        if (login) loginReply(*reply);
        else if (codeType() == WalvexCatalogue::kCodeQueryData) queryDataReply(*reply);
        return;
    }
    // Only a failed login clears the logged-in flag; a failed query-data request leaves it as it
    // was.
    if (login) WalvexUserEntity::Instance().hadLogin = false;
    if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) return showTimeOut();
    // With no reply the toast shows an empty message.
    toastResult(reply ? textOf(*reply, "repmsg") : QString());
}

void WalvexLoginController::resquestFail(const WalvexHttpError&) { toastResult(QString::fromUtf8(kNetworkNotice)); }

void WalvexLoginController::showTimeOut() {
    pf::AlertView::show(QString::fromUtf8(kExpiredTitle), QString::fromUtf8(kExpiredMessage), {QStringLiteral("确定")},
                        this);
}

void WalvexLoginController::queryDataReply(const QJsonObject& reply) {
    // Cleared first, so a password that fails the field's rules leaves pwd_ empty and ends in the
    // empty-password toast below.
    pwd_.clear();
    // The field gives its envelope only for a password that passes its own rules.
    if (passfield_ && passfield_->verify() == 0) {
        // The key and the time data both come from this query-data reply, so each login attempt
        // needs a fresh one.
        passfield_->setApplicationPlatformModulus(textOf(reply, "PUB_KEY"));
        pwd_ = passfield_->getValue(textOf(reply, "SYS_DATA"));
    }
    if (phoneNum_) phoneNum_->resignFirstResponder();
    const QString account = phoneNum_ ? phoneNum_->text() : QString();
    if (account.isEmpty()) return toastResult(QStringLiteral("账号为空"));
    // getLoginJsonString is not called for an empty password; that case and an empty result from
    // it both give the empty-password toast. The middle argument is always an empty string.
    const auto params = pwd_.isEmpty() ? std::nullopt : WalvexBuildJsonString::getLoginJsonString(account, QString(), pwd_);
    if (!params) return toastResult(QStringLiteral("密码为空"));
    requestServer(*params, WalvexCatalogue::kLogin, WalvexCatalogue::kCodeLogin);
}

void WalvexLoginController::loginReply(const QJsonObject& reply) {
    auto& entity = WalvexUserEntity::Instance();
    entity.hadLogin = true;
    // Copies a field only when the reply has it, so absent keys keep the entity's earlier values.
    const auto copy = [&reply](const char* key, QString& target) {
        if (reply.contains(QLatin1String(key))) target = textOf(reply, key);
    };
    copy("SERTM", entity.serverTime);
    // The balance is handed over as the raw JSON value, with no check that the reply has it.
    entity.setDrwBalFen(reply.value(QStringLiteral("DRW_BAL")));
    copy("USRCNM", entity.userNm);
    copy("MBLNO", entity.userId);
    copy("RELFLG", entity.relFlg);
    if (reply.contains(QStringLiteral("SESSIONID"))) entity.SESSIONID = textOf(reply, "SESSIONID");
    copy("CERTNO", entity.idCard);
    copy("LOG_ACC_STS", entity.LOG_ACC_STS);
    copy("PAY_ACC_STS", entity.PAY_ACC_STS);

    WalvexScreenOpener::push(this, QStringLiteral("NonassocialPayMainViewController"), {}, false);
    // Stored after the push, from the account field as it stands now.
    storeUser(phoneNum_ ? phoneNum_->text() : QString());
}

void WalvexLoginController::storeUser(const QString& account) {
    auto& defaults = pf::UserDefaults::standard();
    const QString userNo = WalvexUserEntity::Instance().userNo;
    // Nothing gives the user number a value: an empty one leaves the key without a value.
    defaults.setObject(userNo.isEmpty() ? QVariant() : QVariant(userNo), QString::fromUtf8(kUserNoKey));
    defaults.synchronize();
    // The saved list is replaced, not added to: only the last account to log in is kept, and the
    // constructor offers it next time.
    userList_ = QStringList{account};
    // Written in the shape the constructor reads: a list of maps keyed "user".
    defaults.setObject(QVariantList{QVariantMap{{QStringLiteral("user"), account}}}, QString::fromUtf8(kUsersKey));
    defaults.synchronize();
}
