#pragma once
#include <QImage>

namespace kb {

// The two pictures of the keyboard: the mark drawn over the whole space key
// (308 x 92 pixels) and the white tick of the number pads' OK key (64 x 64).
class KeyboardArtwork {
public:
    static const QImage& spaceLogo();
    static const QImage& okIcon();
};

} // namespace kb
