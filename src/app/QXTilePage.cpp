/*
 * Lays out the shared tile grid of tab pages. Each tile's icon, caption and cell-covering button
 * are placed from the stored metrics and recorded in tiles_, so setIcons can later refresh the
 * skinned icons with the current skin. A subclass sets the header and back panel, then adds its
 * tiles and lines.
 */
#include "QXTilePage.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "QXPageChange.h"
#include "QXTabHeader.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
const QColor kCaptionColor(77, 77, 77);
const QColor kLineColor(221, 221, 221);
} // namespace

// Metrics are read once, here. A later change of screen size does not move tiles that have already
// been placed.
QXTilePage::QXTilePage(QObject* parent) : pf::ViewController(parent), m_(QXTileMetrics::current()) {}

void QXTilePage::initHeader(const QString& title) {
    pf::setBackgroundColor(view(), Qt::white);
    QXTabHeader::setTitle(this, title);
    // The menu button calls the subclass's ShowOrHideLeftMenu.
    QXTabHeader::setLeftButton(this, QLatin1String(QXTabHeader::kMenuImage), [this] { ShowOrHideLeftMenu(); });
}

void QXTilePage::addBackPanel() {
    view_backpanel_ = new pf::View(QRectF(0, 0, m_.W, m_.H), view());
    view_backpanel_->setObjectName(QStringLiteral("view_backpanel"));
    pf::setBackgroundColor(view_backpanel_, Qt::white);
}

// Small: icon centred in its cell, C above the middle. Tall: the same over two rows with
// the large icon. Wide: the large icon centred in the left half, no lift.
QRectF QXTilePage::iconFrame(const TileInfo& s) const {
    // For example, W = 375 and B = 138.5 at column 1, row 2 give x0 = 187.5 and y0 = 277.
    const double x0 = s.column * m_.W / 2, y0 = s.row * m_.B;
    switch (s.kind) {
    // Small example with L = 25 and C = 15: the icon is 50 x 50 at x0 + 68.75, y0 + 29.25. That is
    // centred in the cell's width and lifted 15 above its middle.
    case Kind::Small: return QRectF(x0 + m_.W / 4 - m_.L, y0 + m_.B / 2 - m_.L - m_.C, 2 * m_.L, 2 * m_.L);
    case Kind::Tall: return QRectF(x0 + m_.W / 4 - m_.R, y0 + m_.B - m_.R - m_.C, 2 * m_.R, 2 * m_.R);
    case Kind::Wide: break;
    }
    // Wide ignores the column. The large icon is centred at three eighths of the screen width and
    // on the row's middle, with no lift.
    return QRectF(3 * m_.W / 8 - m_.R, y0 + m_.B / 2 - m_.R, 2 * m_.R, 2 * m_.R);
}

QXTilePage::Tile& QXTilePage::addTile(const TileInfo& s, std::function<void()> action) {
    const double x0 = s.column * m_.W / 2, y0 = s.row * m_.B;
    auto* image = new pf::ImageView(iconFrame(s), view());
    image->setObjectName(QLatin1String(s.image));

    auto* label = new pf::Label(view());
    label->setObjectName(QLatin1String(s.label));
    label->setText(QString::fromUtf8(s.caption));
    label->setTextColor(kCaptionColor);
    label->setTextAlignment(Qt::AlignHCenter);
    // When captionFontF is false the caption uses a fixed size of 16 instead of F.
    label->setFont(pf::systemFont(s.captionFontF ? m_.F : 16));
    // Taps on the caption pass to the views under it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A non-wide caption sits K below the icon's bottom, so it follows iconFrame. A wide caption
    // is 30 high, centred on the row, in the right half.
    const double iconBottom = pf::y(image) + pf::height(image);
    if (s.kind == Kind::Wide) pf::setFrame(label, QRectF(m_.W / 2, y0 + m_.B / 2 - 15, m_.W / 2, 30));
    else pf::setFrame(label, QRectF(x0, iconBottom + m_.K, m_.W / 2, 30));

    const double w = s.kind == Kind::Wide ? m_.W : m_.W / 2;
    const double h = s.kind == Kind::Tall ? 2 * m_.B : m_.B;
    // A wide button covers the whole row from x 0, and a tall button covers two rows.
    auto* button = new pf::Button(QRectF(s.kind == Kind::Wide ? 0 : x0, y0, w, h), view());
    button->setObjectName(QLatin1String(s.button));
    button->onTouchUpInside(this, std::move(action));

    tiles_.append(Tile{image, label, button, QLatin1String(s.icon), s.skinned});
    // Skinned icons stay empty until setIcons runs; fixed icons are set here, once.
    if (!s.skinned) image->setImage(pf::Image::named(QLatin1String(s.icon)));
    return tiles_.last();
}

pf::View* QXTilePage::addLine(const char* name, const QRectF& frame) {
    auto* line = new pf::View(frame, view());
    line->setObjectName(QLatin1String(name));
    pf::setBackgroundColor(line, kLineColor);
    return line;
}

void QXTilePage::setIcons() {
    const QString skin = AppDelegate::App()->currentSkin();
    // Only skinned tiles are refreshed, with the skin the delegate reports at the time of the
    // call.
    for (const Tile& t : tiles_)
        if (t.skinned) t.image->setImage(pf::Image::skinned(skin, t.icon));
}

void QXTilePage::open(const char* identifier, const QVariant& params) {
    // A forward push from the left, with this page as sender.
    QXPageChange::open(QLatin1String(identifier), this, params);
}
