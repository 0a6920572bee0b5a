/*
 * Builds the About page and runs its two actions. viewDidLoad lays out the icon, the name, the
 * version and two buttons, then adds a dimmed full-screen panel with a spinner that starts hidden.
 * The share button opens the share sheet with shareContent(), and every state the sheet reports
 * goes through shareStateChanged. That method shows the panel on Begin and hides it after any
 * later state. backToPre pops the navigation stack when this page is on top of one, and otherwise
 * returns to the shell.
 */
#include "QXAboutViewController.h"
#include <QApplication>
#include "AlertView.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Layer.h"
#include "NavigationController.h"
#include "QXContentHeader.h"
#include "QXMobileSite.h"
#include "QXPageHub.h"
#include "Screen.h"
#include "ViewFrame.h"

const QString QXAboutViewController::kShareText =
    QStringLiteral("“慧用电”是澜河省电力公司推出免费电力服务手机应用，点击查看详情。");
const QString QXAboutViewController::kShareTitle = QStringLiteral("慧用电");

namespace {
// The share sheet's error code for a platform whose account or application is missing.
constexpr int kNotAvailable = 201;

// Makes one of the page's white, rounded action buttons: 44 points high with a 20-point margin on
// each side, parented to root. The caller attaches the action.
pf::Button* actionButton(QWidget* root, const char* name, const QString& title, double y) {
    const double w = pf::Screen::width();
    auto* b = new pf::Button(QRectF(20, y, w - 40, 44), root);
    b->setObjectName(QString::fromLatin1(name));
    b->setTitle(title);
    b->setTitleColor(QColor(0x33, 0x33, 0x33));
    b->setFont(pf::systemFont(16));
    pf::setBackgroundColor(b, Qt::white);
    pf::Layer::of(b)->setCornerRadius(6);
    return b;
}
} // namespace

QXAboutViewController::QXAboutViewController(QObject* parent) : pf::ViewController(parent) {}

// The version is fixed at build time by the QX_BUNDLE_VERSION macro, which must expand to a string
// literal for QStringLiteral to accept it.
QString QXAboutViewController::bundleVersion() { return QStringLiteral(QX_BUNDLE_VERSION); }

pf::ShareSheet::Content QXAboutViewController::shareContent() {
    pf::ShareSheet::Content c;
    c.text = kShareText;
    // The icon image is loaded anew on each call and shared together with the text, the link and
    // the title.
    c.images = {pf::Image::named(QStringLiteral("Icon.png")).toImage()};
    c.url = QXMobileSite::address(QXMobileSite::kSharePage);
    c.title = kShareTitle;
    return c;
}

void QXAboutViewController::viewDidLoad() {
    QWidget* root = view();
    root->setObjectName(QStringLiteral("QXAboutViewController"));
    pf::setBackgroundColor(root, QColor(0xF0, 0xF6, 0xF8));
    const double w = pf::Screen::width();
    // Only the band is kept, so viewWillAppear can repaint it when the skin colour changes. The
    // back button calls backToPre.
    header_ = QXContentHeader::build(root, "view_headerview", "lb_title", QStringLiteral("关于"), this,
                                     [this] { backToPre(); }).band;
    // Vertical positions are fixed offsets from the top: icon 100, name 190, version 220, buttons
    // 270 and 326. Only the horizontal placement follows the screen width.
    auto* icon = new pf::ImageView(QRectF((w - 80) / 2, 100, 80, 80), root);
    icon->setObjectName(QStringLiteral("img_icon"));
    icon->setImage(pf::Image::named(QStringLiteral("Icon.png")));
    auto* name = new pf::Label(QRectF(0, 190, w, 26), root);
    name->setObjectName(QStringLiteral("lb_appname"));
    name->setFont(pf::boldSystemFont(18));
    name->setTextAlignment(Qt::AlignHCenter);
    name->setText(kShareTitle);
    // The caption and the version each take half the width, the caption right-aligned and the
    // version left-aligned, so the two meet at the centre.
    auto* caption = new pf::Label(QRectF(0, 220, w / 2, 20), root);
    caption->setObjectName(QStringLiteral("lb_versioncaption"));
    caption->setFont(pf::systemFont(14));
    caption->setTextColor(QColor(0x66, 0x66, 0x66));
    caption->setTextAlignment(Qt::AlignRight);
    caption->setText(QStringLiteral("版本："));
    version_ = new pf::Label(QRectF(w / 2, 220, w / 2, 20), root);
    version_->setObjectName(QStringLiteral("lb_buildversion"));
    version_->setFont(pf::systemFont(14));
    version_->setTextColor(QColor(0x66, 0x66, 0x66));
    version_->setText(bundleVersion());
    actionButton(root, "btn_help", QStringLiteral("帮助"), 270)->onTouchUpInside(this, [this] { showHelp(); });
    actionButton(root, "btn_share", QStringLiteral("推荐给好友"), 326)->onTouchUpInside(this, [this] { sharehyd(); });

    // The panel is created without a parent and is reparented last, so it is stacked above every
    // other child. Its alpha of 77 out of 255 dims the page by about 30%.
    panelView_ = new pf::View(pf::Screen::bounds());
    panelView_->setObjectName(QStringLiteral("panelView"));
    pf::setBackgroundColor(panelView_, QColor(0, 0, 0, 77));
    loadingView_ = new pf::ActivityIndicator(pf::ActivityIndicator::Style::WhiteLarge, panelView_);
    loadingView_->setObjectName(QStringLiteral("loadingView"));
    // This centring uses the screen's bounds. showLoadingView centres the spinner again against
    // the view's actual bounds before each show.
    pf::setCenter(loadingView_, pf::Screen::bounds().center());
    panelView_->setParent(this->view());
    panelView_->hide();
}

void QXAboutViewController::viewWillAppear(bool) { QXContentHeader::paint(header_); }

void QXAboutViewController::backToPre() {
    // Pushed by the enterprise edition: back where it came from.
    pf::NavigationController* nav = pf::NavigationController::of(this);
    // Pops only when this page is on top and a page lies below it. A page at the root of a stack,
    // or not on top, goes back to the shell instead.
    if (nav && nav->viewControllers().size() > 1 && nav->topViewController() == this) {
        nav->popViewController(true);
        return;
    }
    QXContentHeader::backToShell(this);
}

void QXAboutViewController::showHelp() {
    // Opens the guide pages with a push from the left and passes this page's identifier as the
    // parameter.
    AppDelegate::App()->viewChange(QStringLiteral("id_PageShowViewController"), QString::fromLatin1(kIdentifier), true,
                                   QString::fromLatin1(QXPageHub::kPush), QString::fromLatin1(QXPageHub::kFromLeft),
                                   QXPageHub::kDuration, this);
}

void QXAboutViewController::showLoadingView(bool show) {
    // panelView_ is a QPointer, so this returns quietly before viewDidLoad has run or after the
    // panel has been destroyed.
    if (!panelView_) return;
    if (show) {
        // The panel and spinner are fitted to the view's current bounds on every show, which
        // covers a view resized since it loaded. raise() keeps the panel above any subview added
        // later.
        pf::setFrame(panelView_, pf::bounds(view()));
        pf::setCenter(loadingView_, pf::bounds(panelView_).center());
        panelView_->show();
        panelView_->raise();
        loadingView_->startAnimating();
    } else {
        panelView_->hide();
    }
}

void QXAboutViewController::sharehyd() {
    // Every state, platform, code and description the sheet reports goes straight to
    // shareStateChanged.
    pf::ShareSheet::show(view(), shareContent(), this,
                         [this](pf::ShareSheet::State state, pf::ShareSheet::Platform platform, int code,
                                const QString& description) { shareStateChanged(state, platform, code, description); });
}

void QXAboutViewController::shareStateChanged(pf::ShareSheet::State state, pf::ShareSheet::Platform platform,
                                              int errorCode, const QString& errorDescription) {
    using S = pf::ShareSheet::State;
    using P = pf::ShareSheet::Platform;
    // For the microblog platform, whatever widget has focus loses it, on every state and before
    // anything else is done.
    if (platform == P::Microblog) {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    }
    // Begin only puts up the loading panel. The panel stays up until a later state arrives.
    if (state == S::Begin) {
        showLoadingView(true);
        return;
    }
    const QString ok = QStringLiteral("确定");
    // Success and Cancel each get an alert with a localized confirm button. A failure uses a
    // literal "OK" button.
    if (state == S::Success) {
        pf::AlertView::show(QStringLiteral("分享成功"), QString(), {ok});
    } else if (state == S::Cancel) {
        pf::AlertView::show(QStringLiteral("分享已取消"), QString(), {ok});
    } else if (state == S::Failure) {
        QString message = errorDescription;
        // Error code 201 on text message or mail replaces the sheet's description with a list of
        // likely causes. Any other failure shows the description as given.
        if (platform == P::TextMessage && errorCode == kNotAvailable)
            message = QStringLiteral("失败原因可能是：1、短信应用没有设置帐号；2、设备不支持短信应用；"
                                     "3、短信应用在iOS 7以上才能发送带附件的短信。");
        else if (platform == P::Mail && errorCode == kNotAvailable)
            message = QStringLiteral("失败原因可能是：1、邮件应用没有设置帐号；2、设备不支持邮件应用；");
        pf::AlertView::show(QStringLiteral("分享失败"), message, {QStringLiteral("OK")});
    }
    // Reached by every state except Begin, including states none of the branches match, so the
    // panel is hidden once a share ends.
    showLoadingView(false);
}
