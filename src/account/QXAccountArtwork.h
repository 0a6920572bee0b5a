#pragma once
#include <QPixmap>
#include <QSizeF>

// The images of the customer-number pages: the application's artwork when the
// resources hold it, else a plain drawing of the same meaning, so a mark is never
// missing from the screen.
class QXAccountArtwork {
public:
    // "icon_checked.png": the chooser's tick.
    static QPixmap checked();
    // "y2.png" (a valid customer number) or "y1.png".
    static QPixmap consNoMark(bool valid);
    // "icon_user_big.png": the head of a bound-number row.
    static QPixmap userBig();
    // "note1.png": where the customer number is printed, drawn at `size` points.
    static QPixmap consNoNote(const QSizeF& size);

private:
    static QPixmap canvas(const QSizeF& size);
};
