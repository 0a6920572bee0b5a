/*
 * Builds the header band shared by the content pages and gives them a common way back to the
 * personal shell. build parents the band and a 64 x 64 back button to root. The button is a
 * sibling created after the band, so it lies over the arrow. Pages keep the returned band and call
 * paint again in viewWillAppear, so a change of skin colour shows.
 */
#include "QXContentHeader.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "QXPageHub.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"

QXContentHeader::Parts QXContentHeader::build(QWidget* root, const char* bandName, const char* titleName,
                                              const QString& title, QObject* context, std::function<void()> back) {
    const double w = pf::Screen::width();
    auto* band = new pf::View(QRectF(0, 0, w, 64), root);
    band->setObjectName(QString::fromLatin1(bandName));
    // The title is inset 64 points on each side, which keeps it clear of the back button's area.
    auto* label = new pf::Label(QRectF(64, 27, w - 128, 30), band);
    label->setObjectName(QString::fromLatin1(titleName));
    label->setFont(pf::systemFont(20));
    label->setTextColor(Qt::white);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(title);
    auto* arrow = new pf::ImageView(QRectF(15, 30, 15, 24), band);
    arrow->setImage(pf::Image::named(QStringLiteral("back_icon.png")));
    auto* button = new pf::Button(QRectF(0, 0, 64, 64), root);
    button->setObjectName(QStringLiteral("btn_back"));
    button->onTouchUpInside(context, std::move(back));
    // Painted once here so the band has its colour before the page first appears.
    paint(band);
    return {band, label};
}

void QXContentHeader::paint(QWidget* band) {
    // A null band is ignored, which covers a cleared QPointer passed in by a page.
    if (band) pf::setBackgroundColor(band, AppDelegate::App()->getsetColor());
}

void QXContentHeader::backToShell(pf::ViewController* sender) {
    // Pushes from the right over 0.4 s and passes no parameter to the shell.
    AppDelegate::App()->viewChange(QStringLiteral("id_RootViewController"), QVariant(), true,
                                   QString::fromLatin1(QXPageHub::kPush), QString::fromLatin1(QXPageHub::kFromRight),
                                   QXPageHub::kDuration, sender);
}
