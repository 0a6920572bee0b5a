#include "LoadingViewController.h"
#include "AppDelegate.h"
#include "Clock.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "QXContetnManageDAO.h"
#include "Screen.h"
#include "UserDefaults.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
const char* kDefaultSplash = "Default1.png";
}

LoadingViewController::LoadingViewController(QObject* parent) : pf::ViewController(parent) {}

LoadingViewController::~LoadingViewController() = default;

bool LoadingViewController::isWaiting() const { return wait_ && wait_->isActive(); }

// The scene: the splash image over the whole screen and the one-line label.
void LoadingViewController::loadView() {
    auto* root = new pf::View(pf::Screen::bounds());
    pf::setBackgroundColor(root, Qt::white);
    splash_ = new pf::ImageView(pf::Screen::bounds(), root);
    splash_->setObjectName(QStringLiteral("img_loading"));
    pf::setTag(splash_, kSplashTag);
    lb_beianhao = new pf::Label(root);
    lb_beianhao->setObjectName(QStringLiteral("lb_beianhao"));
    lb_beianhao->setTextAlignment(Qt::AlignHCenter);
    lb_beianhao->setTextColor(QColor(120, 120, 120));
    lb_beianhao->setFont(pf::systemFont(11));
    lb_beianhao->setText(QStringLiteral("电力客户服务中心"));
    setView(root);
}

void LoadingViewController::viewDidLoad() {
    const QRectF bounds = view()->rect();
    pf::setFrame(lb_beianhao, QRectF(0, bounds.height() - 35, bounds.width(), 25));
    if (!dao_) {
        dao_ = new QXContetnManageDAO(this);
        dao_->setDelegate(this);
    }
    seconds_ = kWaitSeconds;
    showSplash();
    dao_->RequestVersion();
}

// The stored splash image, or the built-in one when none is stored or it does not
// decode; either way without a usable image the next version check fetches it again.
void LoadingViewController::showSplash() {
    const QImage stored = dao_->currentLoadingImage();
    splash_->setImage(stored.isNull() ? pf::Image::named(QLatin1String(kDefaultSplash)) : QPixmap::fromImage(stored));
}

void LoadingViewController::SuccessRequest(const QByteArray& /*data*/) { startWait(); }

void LoadingViewController::FailedRequest(const QString& /*error*/) { startWait(); }

// The wait counts from the end of the content work; a second report starts no second one.
void LoadingViewController::startWait() {
    if (wait_) return;
    wait_ = new pf::Timer(this, [this] { jumptoLoginViewOrMainview(); });
    wait_->start(seconds_);
}

void LoadingViewController::jumptoLoginViewOrMainview() {
    AppDelegate* app = AppDelegate::App();
    auto& defaults = pf::UserDefaults::standard();
    QString target;
    QVariant params;
    if (!defaults.boolForKey(QLatin1String(QXSession::FirstLaunchKey))) {
        defaults.setBool(true, QLatin1String(QXSession::FirstLaunchKey));
        target = QStringLiteral("id_PageShowViewController");
        params = QStringLiteral("id_LoadingViewController");
    } else {
        target = app->isLoggedIn() ? QStringLiteral("id_RootViewController") : QStringLiteral("id_LoginViewController");
    }
    app->viewChange(target, params, true, QLatin1String(QXPageHub::kPush), QLatin1String(QXPageHub::kFromRight),
                    QXPageHub::kDuration, this);
}
