/*
 * Builds the skin page in loadView and fills in its state in viewDidLoad, so the header and both
 * mark views exist before showState uses them. Each choice row is a button tagged kBlueTag or
 * kGreenTag. choseSkin maps the tag to a skin name and stores it in the user defaults and the
 * session; showState then repaints the header colour and the marks from the session. The back
 * button always leads to the shell.
 */
#include "QXChangeSkinsViewController.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "LineView.h"
#include "Screen.h"
#include "UserDefaults.h"
#include "View.h"

namespace {
constexpr double kHeaderHeight = 64;
constexpr double kRowHeight = 50;
const char* kChosenMark = "blueChose_ok.png";
const char* kOtherMark = "icon_del.png";
} // namespace

QXChangeSkinsViewController::QXChangeSkinsViewController(QObject* parent) : pf::ViewController(parent) {}

// Header with the back button and the title, then one row per skin.
void QXChangeSkinsViewController::loadView() {
    const double W = pf::Screen::width();
    auto* root = new pf::View(pf::Screen::bounds());
    pf::setBackgroundColor(root, QColor(240, 240, 240));

    view_headerbackView = new pf::View(QRectF(0, 0, W, kHeaderHeight), root);
    view_headerbackView->setObjectName(QStringLiteral("view_headerbackView"));
    auto* title = new pf::Label(QRectF(60, 20, W - 120, 44), view_headerbackView);
    title->setObjectName(QStringLiteral("lb_title"));
    title->setText(QStringLiteral("切换皮肤"));
    title->setTextColor(Qt::white);
    title->setTextAlignment(Qt::AlignHCenter);
    title->setFont(pf::boldSystemFont(18));
    auto* back = new pf::Button(QRectF(0, 20, 60, 44), view_headerbackView);
    back->setObjectName(QStringLiteral("btn_back"));
    back->setTitle(QStringLiteral("返回"));
    back->setTitleColor(Qt::white);
    back->onTouchUpInside(this, [this] { backToPre(); });

    // The rows start 20 below the header: the blue one at 84, the green one at 134, each 50 high.
    addChoice(root, kBlueTag, kHeaderHeight + 20, QStringLiteral("蓝色简洁版"), &image_blue, "image_blue");
    addChoice(root, kGreenTag, kHeaderHeight + 20 + kRowHeight, QStringLiteral("绿色炫彩版"), &image_green,
              "image_green");
    setView(root);
}

// Writes the new mark view through mark, which is how image_blue and image_green get set.
void QXChangeSkinsViewController::addChoice(QWidget* root, int tag, double y, const QString& caption,
                                            pf::ImageView** mark, const char* markName) {
    const double W = pf::Screen::width();
    auto* button = new pf::Button(QRectF(0, y, W, kRowHeight), root);
    pf::setTag(button, tag);
    pf::setBackgroundColor(button, Qt::white);
    button->setTitle(caption);
    button->setTitleColor(QColor(51, 51, 51));
    button->setContentHorizontalAlignment(Qt::AlignLeft);
    button->setContentEdgeInsets(QMarginsF(20, 0, 0, 0));
    button->onTouchUpInside(this, [this, button] { choseSkin(button); });
    *mark = new pf::ImageView(QRectF(W - 44, y + (kRowHeight - 24) / 2, 24, 24), root);
    (*mark)->setObjectName(QLatin1String(markName));
    // A one-point line along the row's bottom edge, at 133 for the blue row.
    new pf::LineView(QRectF(0, y + kRowHeight - 1, W, 1), root);
}

void QXChangeSkinsViewController::viewDidLoad() {
    const QString skin = AppDelegate::App()->currentSkin();
    // Any other skin leaves the tag at 0, so either choice then counts as a change.
    if (skin == QLatin1String(QXSession::DefaultSkin)) currentSkinTag_ = kBlueTag;
    else if (skin == QLatin1String(QXSession::GreenSkin)) currentSkinTag_ = kGreenTag;
    showState();
}

// Header colour and the mark beside the current skin; an unknown skin marks nothing.
void QXChangeSkinsViewController::showState() {
    AppDelegate* app = AppDelegate::App();
    // Read again on each call, after choseSkin has given the session its new skin.
    pf::setBackgroundColor(view_headerbackView, app->getsetColor());
    const QString skin = app->currentSkin();
    const bool blue = skin == QLatin1String(QXSession::DefaultSkin);
    // Returning here leaves both marks as they were.
    if (!blue && skin != QLatin1String(QXSession::GreenSkin)) return;
    image_blue->setImage(pf::Image::named(QLatin1String(blue ? kChosenMark : kOtherMark)));
    image_green->setImage(pf::Image::named(QLatin1String(blue ? kOtherMark : kChosenMark)));
}

void QXChangeSkinsViewController::choseSkin(QWidget* sender) {
    const int tag = pf::tag(sender);
    // Tapping the current skin writes nothing.
    if (tag == currentSkinTag_) return;
    QString skin;
    if (tag == kGreenTag) skin = QLatin1String(QXSession::GreenSkin);
    else if (tag == kBlueTag) skin = QLatin1String(QXSession::DefaultSkin);
    else return;
    // Set only once the tag names a known skin.
    currentSkinTag_ = tag;
    // The defaults are written first, then the session, and showState runs last, since it reads
    // the skin back from the session.
    pf::UserDefaults::standard().setString(skin, QLatin1String(QXSession::SkinKey));
    AppDelegate::App()->setCurrentSkin(skin);
    showState();
}

void QXChangeSkinsViewController::backToPre() {
    // Goes to the shell whichever page opened the skin page, with no parameters.
    AppDelegate::App()->viewChange(QStringLiteral("id_RootViewController"), QVariant(), true,
                                   QLatin1String(QXPageHub::kPush), QLatin1String(QXPageHub::kFromRight),
                                   QXPageHub::kDuration, this);
}
