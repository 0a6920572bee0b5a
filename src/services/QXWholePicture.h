#pragma once
#include <QByteArray>

// Whether bytes the service gives back are a picture whole from its first mark to its last: a
// JPEG that reaches its end marker through every segment, passing over what its decoder passes
// over between them (it opens half a picture all the same, the rest grey, which would be taken
// for another picture), or a PNG that its strict decoder opens. Cut short, it is none. Any other
// format is not known to be whole.
class QXWholePicture {
public:
    static bool isWhole(const QByteArray& bytes);

private:
    static bool wholeJpeg(const QByteArray& bytes);
    static bool wholePng(const QByteArray& bytes);
};
