#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include "QXTileMetrics.h"
#include "ViewController.h"

namespace pf {
class Button;
class ImageView;
class Label;
class View;
} // namespace pf

// Base of the shell's tile tabs: a grid of tiles (a skinned icon, a caption and a clear
// button over the tile) on a white panel, with separator lines, under the tab header.
// Tiles take one cell of a two-column row, two rows of one column, or a whole row; their
// frames follow from the screen (QXTileMetrics). Icons are set anew on every appearance,
// so a skin change shows the next time the tab is shown.
class QXTilePage : public pf::ViewController {
    Q_OBJECT
public:
    enum class Kind {
        Small, // one cell of a two-column row
        Tall,  // one column over two rows, with a large icon
        Wide,  // a whole row, the large icon left of the caption
    };
    struct TileInfo {
        Kind kind;
        int column;
        int row;
        const char* image;  // object names of the tile's views
        const char* label;
        const char* button;
        const char* caption;
        const char* icon;   // skinned base name ("second_lishiyongdian.png"), or a fixed image name
        bool skinned;
        bool captionFontF;  // the caption takes the system font of F
    };
    struct Tile {
        pf::ImageView* image;
        pf::Label* label;
        pf::Button* button;
        QString icon;
        bool skinned;
    };

    const QList<Tile>& tiles() const { return tiles_; }
    pf::View* view_backpanel() const { return view_backpanel_; }

    // The header's left button.
    virtual void ShowOrHideLeftMenu() = 0;

protected:
    explicit QXTilePage(QObject* parent = nullptr);

    // White page, the title as the title view, the menu button as the left item.
    void initHeader(const QString& title);
    // The white panel under the tiles: 0, 0, W, H.
    void addBackPanel();
    Tile& addTile(const TileInfo& tile, std::function<void()> action);
    pf::View* addLine(const char* name, const QRectF& frame);
    void setIcons();
    // A page change through the hub, forward (from the left), this page as sender.
    void open(const char* identifier, const QVariant& params = {});

    const QXTileMetrics& metrics() const { return m_; }

private:
    QRectF iconFrame(const TileInfo& tile) const;

    QXTileMetrics m_;
    pf::View* view_backpanel_ = nullptr;
    QList<Tile> tiles_;
};
