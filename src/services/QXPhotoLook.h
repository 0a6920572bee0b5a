#pragma once
#include <QByteArray>
#include <QList>
#include <optional>

// What a photograph shows, at a small scale: so that the same picture is known again in
// whatever bytes carry it (another format, metadata added, a re-save at another JPEG quality),
// and a different photograph is not taken for it.
//
// The picture is cut into kSide x kSide cells, each the average of what it covers, in
// brightness and two colour differences. How far two looks are apart is their largest cell
// difference over what a re-save may shift a cell by, which grows with the pictures' own
// contrast: a re-save's error follows what a picture holds, so a dark picture of little
// contrast allows little (two different night scenes differ by 5 to 11 levels in a cell, where a
// re-save shifts one by 2 at most) and one of much contrast up to kMostCell.
// Measured on photographs, on cards and scenes made to look like them, and on darkened copies
// of each (mean brightness 1 to 200): re-saves at JPEG quality 50 to 95, a PNG and a comment
// added stay within what they allow (a near-black picture re-saved at 20 to 45 may not). How well
// different photographs are told apart is their contrast's to say, not their brightness: scenes
// near black whose cells spread by less than a level (grainy night shots of mean 3 to 4 among
// them) show too little to tell apart and may show alike; with more contrast they differ by more.
class QXPhotoLook {
public:
    static constexpr int kSide = 48;
    static constexpr double kLeastCell = 2.5;     // what a cell may differ by in a picture of no contrast
    static constexpr double kContrastShare = 2.0; // and more, per level of the picture's contrast
    static constexpr double kMostCell = 14;       // never more than this

    // Nothing for bytes that are no image.
    static std::optional<QXPhotoLook> of(const QByteArray& image);
    // As kept in a record (text(), or the coarser text of the last version); nothing for a text
    // that is not one.
    static std::optional<QXPhotoLook> fromText(const QByteArray& text);
    QByteArray text() const;

    // How far apart the two are at the most: 1 or less shows the same picture.
    double distance(const QXPhotoLook& other) const;
    bool showsSameAs(const QXPhotoLook& other) const { return distance(other) <= 1.0; }
    // How far apart they are overall (the root mean square of the cells' differences, in levels):
    // of alike photographs that a picture shows, the nearest is its own. A re-save's error is
    // spread thin, where a second shot differs throughout: by their largest cell a re-saved night
    // scene can stand as near its twin shot a little brighter as to itself, overall never.
    double gap(const QXPhotoLook& other) const;

private:
    explicit QXPhotoLook(QList<quint16> cells);

    QList<quint16> cells_; // kSide * kSide * 3, each in kScale-ths of a level (0..255)
    double contrast_ = 0;  // how far its cells stand from their mean, over all three
};
