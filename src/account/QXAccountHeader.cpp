/*
 * Builds the header band of an account page and keeps it fitted to the screen. The constructor
 * makes the band on the page view, then the title, arrow and back button inside the band. It lays
 * them out once and paints the skin colour. layout() and applySkin() can be called again when the
 * screen width or the skin changes.
 */
#include "QXAccountHeader.h"
#include <QPainter>
#include <QPainterPath>
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "QXAccountViews.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
const QRectF kTitleFrame(0, 17, 0, 30);
const QRectF kArrowFrame(15, 30, 15, 24);

// The back arrow: the artwork when the resources have it, else a white chevron.
QPixmap backArrow() {
    QPixmap art = pf::Image::named(QStringLiteral("nav_back.png"));
    if (!art.isNull()) return art;
    const double scale = pf::Screen::scale();
    // The drawn chevron fills the arrow frame exactly, 15 x 24 points at the screen scale, so the
    // aspect-fit image view shows it unscaled.
    QPixmap chevron(QSize(int(kArrowFrame.width() * scale), int(kArrowFrame.height() * scale)));
    chevron.setDevicePixelRatio(scale);
    chevron.fill(Qt::transparent);
    QPainter p(&chevron);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(11, 3);
    path.lineTo(3, 12);
    path.lineTo(11, 21);
    p.drawPath(path);
    return chevron;
}
} // namespace

// band_ must exist before the title and button, which are created as its children. The members are
// declared in this same order, so the initialisers run in it.
QXAccountHeader::QXAccountHeader(QWidget* pageView, const Names& names, const QString& title)
    : band_(QXAccountViews::view(pageView, names.band, QRectF(0, 0, pf::Screen::width(), kHeight))),
      title_(QXAccountViews::label(band_, names.title, kTitleFrame, title, 18)),
      arrow_(new pf::ImageView(kArrowFrame)),
      back_(QXAccountViews::button(band_, names.back, QRectF(0, 0, kHeight, kHeight), QString())) {
    title_->setFont(pf::boldSystemFont(18));
    title_->setTextColor(Qt::white);
    title_->setTextAlignment(Qt::AlignHCenter);
    arrow_->setObjectName(QLatin1String(names.arrow));
    arrow_->setImage(backArrow());
    arrow_->setContentMode(pf::ContentMode::ScaleAspectFit);
    pf::addSubview(band_, arrow_);
    back_->raise(); // the button takes the taps on the arrow
    layout();
    applySkin();
}

void QXAccountHeader::layout() {
    const double w = pf::Screen::width();
    pf::setFrame(band_, QRectF(0, 0, w, pf::height(band_)));
    pf::setFrame(title_, QRectF(0, pf::y(title_), w, pf::height(title_)));
    pf::setFrame(arrow_, kArrowFrame);
    // The title sits at y 17 and is 30 high, so its centre is 32. The 24-point arrow therefore
    // moves from y 30 up to y 20.
    pf::setCenterY(arrow_, pf::centerY(title_));
    const double side = pf::height(band_);
    pf::setFrame(back_, QRectF(0, 0, side, side));
}

void QXAccountHeader::applySkin() { pf::setBackgroundColor(band_, QXAccountViews::skinColor()); }
