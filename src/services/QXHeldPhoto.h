#pragma once
#include <QByteArray>
#include <QString>
#include <utility>

// What the service's answer to a fetch of a photograph it holds says, read in one place for
// every fetch: the photograph (a successful answer whose Base64 text, line breaks and blanks
// in it or not, carries a picture whole to its end); none (where the service answers "none yet"
// with a short reply: a successful answer of `noneUpTo` bytes or fewer, blanks around it aside,
// an empty one too); anything else, an error status whatever its body, a longer answer that is
// no picture or one cut short, says nothing of what it holds.
class QXHeldPhoto {
public:
    enum class Reading { Photo, None, Unknown };

    // `status`: the answer's HTTP status; `noneUpTo` < 0 where no short answer means none.
    static QXHeldPhoto read(int status, const QByteArray& body, qsizetype noneUpTo);

    Reading reading() const { return reading_; }
    // The photograph's bytes as the service holds them (with Photo).
    const QByteArray& bytes() const { return bytes_; }

private:
    QXHeldPhoto(Reading reading, QByteArray bytes = {}) : reading_(reading), bytes_(std::move(bytes)) {}

    Reading reading_;
    QByteArray bytes_;
};
