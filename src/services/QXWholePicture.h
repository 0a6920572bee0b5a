#pragma once
#include <QByteArray>

// Whether bytes the service gives back are a picture whole from its first mark to its last:
// a JPEG that reaches its end marker through every segment, a PNG that reaches its end chunk
// through every chunk. A lenient decoder opens half a picture all the same (the
// rest grey or missing), which would be taken for another picture: cut, it is none. Any
// other format is not known to be whole.
class QXWholePicture {
public:
    static bool isWhole(const QByteArray& bytes);

private:
    static bool wholeJpeg(const QByteArray& bytes);
    static bool wholePng(const QByteArray& bytes);
};
