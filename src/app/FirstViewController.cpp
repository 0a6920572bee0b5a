#include "FirstViewController.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "Screen.h"
#include "QXPageChange.h"
#include "QXTabHeader.h"
#include "View.h"

FirstViewController::FirstViewController(QObject* parent) : pf::ViewController(parent) {}

void FirstViewController::viewDidLoad() { initView(); }

void FirstViewController::initView() {
    pf::setBackgroundColor(view(), Qt::white);
    auto* background = new pf::ImageView(QRectF(0, 0, pf::Screen::width(), 0.65 * pf::Screen::height()), view());
    pf::setTag(background, kBackgroundTag);
    QXTabHeader::setTitle(this, QStringLiteral("慧用电"));
    QXTabHeader::setLeftButton(this, QLatin1String(QXTabHeader::kMenuImage), [this] { ShowOrHideLeftMenu(); });
    pf::Button* history = QXTabHeader::setRightButton(
        this, AppDelegate::App()->currentSkin() + QLatin1String(kHistoryIcon), [this] { jumpToHisotryElectricUse(); });
    pf::setTag(history, kHistoryButtonTag);
}

// The skinned picture is set anew on every appearance.
void FirstViewController::viewDidAppear(bool) {
    if (auto* background = qobject_cast<pf::ImageView*>(pf::viewWithTag(view(), kBackgroundTag)))
        background->setImage(pf::Image::skinned(AppDelegate::App()->currentSkin(), QLatin1String(kBackgroundImage)));
}

void FirstViewController::ShowOrHideLeftMenu() { AppDelegate::App()->ShowOrHideLeftMenu(); }

void FirstViewController::jumpToHisotryElectricUse() {
    QXPageChange::open(QStringLiteral("id_HistoryUseEleViewController"), this);
}
