/*
 * Gives function pages a light grey background, a header band tagged kHeaderTag in the skin
 * colour, header buttons, a waiting overlay during requests and a one-button alert. Both request
 * outcomes end in ViewDidFinishLoad, which hides the overlay. The navigation, session, skill and
 * image hooks do nothing or return empty values here, so subclasses decide what they do.
 */
#include "QXBaseTabItemViewController.h"
#include "AlertView.h"
#include "AppDelegate.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"
#include "QXWaitingOverlay.h"

QXBaseTabItemViewController::QXBaseTabItemViewController(QObject* parent) : pf::ViewController(parent) {}

void QXBaseTabItemViewController::viewDidLoad() {
    pf::ViewController::viewDidLoad();
    pf::setBackgroundColor(view(), QColor(236, 236, 236));
}

// A skin change shows on the next appearance.
void QXBaseTabItemViewController::viewDidAppear(bool animated) {
    pf::ViewController::viewDidAppear(animated);
    // Looks up the band by kHeaderTag, so a page that never called CreateNavTitle is left alone.
    if (QWidget* band = pf::viewWithTag(view(), kHeaderTag)) pf::setBackgroundColor(band, AppDelegate::App()->getsetColor());
}

void QXBaseTabItemViewController::CreateNavTitle(const QString& title) {
    const double W = pf::Screen::width();
    auto* band = new pf::View(QRectF(0, 0, W, 64), view());
    pf::setTag(band, kHeaderTag);
    pf::setBackgroundColor(band, AppDelegate::App()->getsetColor());
    auto* label = new pf::Label(QRectF(0, 27, W, 30), band);
    label->setObjectName(QStringLiteral("navTitle"));
    label->setFont(pf::systemFont(20));
    label->setTextColor(Qt::white);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(title);
    label->setShadowColor(QColor::fromRgbF(0.6, 0.6, 0.6, 1.0));
    label->setShadowOffset(QPointF(0, 1));
    // Centres the title at y = 42, the same centre as the back arrow, so both sit on one line.
    pf::setCenterY(label, 42);
}

void QXBaseTabItemViewController::CreateNavButton(int kind) {
    if (kind == BackButton) {
        // The arrow is only a picture; taps go to the 64 x 64 button created after it, which lies
        // on top.
        auto* arrow = new pf::ImageView(QRectF(15, 30, 15, 24), view());
        arrow->setImage(pf::Image::named(QStringLiteral("back_icon.png")));
        pf::setCenterY(arrow, 42);
        auto* button = new pf::Button(QRectF(0, 0, 64, 64), view());
        button->setObjectName(QStringLiteral("leftButton"));
        // The tap goes through the virtual leftButtonClick, so a subclass override runs. The base
        // version does nothing.
        button->onTouchUpInside(this, [this, button] { leftButtonClick(button); });
        // A QPointer, so leftButton() turns null once the button is destroyed.
        leftButton_ = button;
    } else if (kind == RepairButton) {
        auto* button = new pf::Button(QRectF(pf::Screen::width() - 64, 30, 64, 30), view(), pf::Button::Type::System);
        button->setObjectName(QStringLiteral("rightButton"));
        button->setTitle(QStringLiteral("报修"));
        button->setFont(pf::systemFont(18));
        button->onTouchUpInside(this, [this, button] { rightButtonClick(button); });
        rightButton_ = button;
    }
}

void QXBaseTabItemViewController::leftButtonClick(pf::Button*) {}

// The repair button asks for page code -21 with an empty parameter through NavToPage, which does
// nothing unless a subclass overrides it.
void QXBaseTabItemViewController::rightButtonClick(pf::Button*) { NavToPage(-21, QVariant()); }

void QXBaseTabItemViewController::FailAlertView(const QString& message) {
    pf::AlertView::show(QStringLiteral("提示信息"), message, {QStringLiteral("确定")});
}

// One overlay at a time; touches do not reach the page while it is up.
void QXBaseTabItemViewController::BeginRequest() {
    // activityIndicator_ changes only when show returns a spinner; otherwise the earlier pointer
    // stays.
    if (auto* spinner = QXWaitingOverlay::show(view(), {.borderWidth = 2, .masksToBounds = true, .alpha = 0.1}))
        activityIndicator_ = spinner;
}

// Both outcomes ignore their payload here and only end the waiting state.
void QXBaseTabItemViewController::SuccessRequest(const QByteArray&) { ViewDidFinishLoad(); }
void QXBaseTabItemViewController::FailedRequest(const QString&) { ViewDidFinishLoad(); }

void QXBaseTabItemViewController::ViewDidFinishLoad() {
    QXWaitingOverlay::hide(view());
}

void QXBaseTabItemViewController::NavToPage(int, const QVariant&) {}
QString QXBaseTabItemViewController::getSessionKey() { return QString(); }
void QXBaseTabItemViewController::NillSessionkey() {}
void QXBaseTabItemViewController::setSkillId(const QVariant&) {}
QPixmap QXBaseTabItemViewController::getImage(int) { return QPixmap(); }
void QXBaseTabItemViewController::BackgroundSet(const QVariant&) {}
