/*
 * Builds the customer-manager card and its dimming cover at construction and places both on the
 * key window. They stay at alpha 0 until show fades the card in. A tap on the cover, or a hide
 * call, fades both out and then deletes the card with deleteLater; the card's destructor also
 * deletes the cover. The call button passes managerTel to the app's CallNumber.
 */
#include "CallView.h"
#include "Animation.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Color.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "OverlayGate.h"
#include "Screen.h"
#include "Strings.h"
#include "TapGestureRecognizer.h"
#include "ViewFrame.h"
#include "Window.h"

QString CallView::managerTel() { return pf::Strings::localized(QString::fromLatin1(kDefaultManagerTel)); }

// The constructor is private, so cards are made only through this factory.
CallView* CallView::callView() { return new CallView; }

CallView::CallView()
    : pf::View(QRectF(0, 0, 260, 177)), imageView_(new pf::ImageView(QRectF(100, 14, 60, 60), this)),
      nameLabel_(new pf::Label(QRectF(0, 80, 260, 22), this)), telLabel_(new pf::Label(QRectF(0, 102, 260, 22), this)),
      callButton_(new pf::Button(QRectF(40, 130, 180, 36), this)) {
    setObjectName(QStringLiteral("callView"));
    pf::setBackgroundColor(this, Qt::white);
    pf::Layer::of(this)->setCornerRadius(8);
    imageView_->setImage(pf::Image::named(QStringLiteral("kehujingli_touxiang")));
    nameLabel_->setText(QString::fromUtf8(kManagerName));
    nameLabel_->setFont(pf::boldSystemFont(15));
    nameLabel_->setTextAlignment(Qt::AlignHCenter);
    telLabel_->setText(managerTel());
    telLabel_->setObjectName(QStringLiteral("callTel"));
    telLabel_->setFont(pf::systemFont(14));
    telLabel_->setTextColor(pf::Color::colorWithHexString("#666666"));
    telLabel_->setTextAlignment(Qt::AlignHCenter);
    callButton_->setObjectName(QStringLiteral("callButton"));
    callButton_->setTitle(QStringLiteral("拨打电话"));
    callButton_->setTitleColor(Qt::white);
    pf::setBackgroundColor(callButton_, pf::Color::colorWithHexString("#4b9877"));
    pf::Layer::of(callButton_)->setCornerRadius(5);
    callButton_->onTouchUpInside(this, [this] { call(); });

    // Without a key window the cover takes the screen's bounds, and neither view is added
    // anywhere.
    pf::Window* window = pf::Window::keyWindow();
    const QRectF screen = window ? pf::bounds(window) : pf::Screen::bounds();
    // The cover is made without a parent. The card holds it by QPointer and deletes it in its
    // destructor.
    cover_ = new pf::View(screen);
    cover_->setObjectName(QStringLiteral("callCover"));
    pf::setBackgroundColor(cover_, Qt::black);
    pf::setAlpha(cover_, 0.2);
    new pf::TapGestureRecognizer(cover_, [this](pf::GestureRecognizer*) { coverClicked(); });
    pf::setCenter(this, screen.center());
    pf::setAlpha(this, 0);
    if (window) {
        pf::addSubview(window, cover_);
        pf::addSubview(window, this);
        // The cover is raised first and the card after it, so the card lies above the cover.
        cover_->raise();
        raise();
    }
}

CallView::~CallView() { delete cover_.data(); }

void CallView::show() {
    // The card and its cover fade in and out as an alert does: no touch meanwhile.
    pf::OverlayGate::moves(this);
    pf::Animation::animate(kFade, [this] { pf::setAlpha(this, 1); }, {}, this);
}

void CallView::hide() {
    pf::OverlayGate::moves(this);
    // Captured as QPointer so the animation skips the cover if it has already been deleted. The
    // card itself is deleted only after the fade ends.
    QPointer<pf::View> cover = cover_;
    pf::Animation::animate(
        kFade,
        [this, cover] {
            pf::setAlpha(this, 0);
            if (cover) pf::setAlpha(cover, 0);
        },
        [this] { deleteLater(); }, this);
}

void CallView::call() { AppDelegate::App()->CallNumber(managerTel()); }
