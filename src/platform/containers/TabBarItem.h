#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>

namespace pf {

// What one tab of a tab container shows: a title under an icon, with an icon and a
// title colour of its own while the tab is selected. Images are drawn in their own
// colours (never tinted); an invalid colour means the bar's standard colour.
struct TabBarItem {
    QString title;
    QPixmap image;
    QPixmap selectedImage;
    QColor titleColor;
    QColor selectedTitleColor;
};

} // namespace pf
