#pragma once
#include <QByteArray>
#include <optional>

// What a photograph shows, at a small scale: so that the same picture is known again in
// whatever bytes carry it (another format, metadata added, a re-save at another JPEG quality),
// and a different photograph is not taken for it.
//
// The picture is scaled to kSide x kSide cells, each the average of what it covers, in
// brightness and two colour differences. Two looks show the same picture when no cell differs by
// more than kMostCell in any of the three (a picture scaled to other sides shows the same).
// Measured on photographs, certificate-like cards and flat pictures of 400 x 400: re-saves at
// JPEG quality 50 to 95, a PNG and a comment added differ by at most 5 in a cell; the nearest
// different pictures made differ by 27 or more (a card with one digit of its number changed: 31;
// moved by 2 pixels: 48; a scene moved by 3 pixels: 27). The same picture lit a little brighter
// or darker as a whole shows the same.
class QXPhotoLook {
public:
    static constexpr int kSide = 48;
    static constexpr int kMostCell = 14;

    // Nothing for bytes that are no image.
    static std::optional<QXPhotoLook> of(const QByteArray& image);
    // As kept in a record (text()); nothing for a text that is not one.
    static std::optional<QXPhotoLook> fromText(const QByteArray& text);
    QByteArray text() const;

    bool showsSameAs(const QXPhotoLook& other) const;

private:
    explicit QXPhotoLook(QByteArray cells) : cells_(std::move(cells)) {}

    QByteArray cells_; // kSide * kSide * 3, each 0..255
};
