#pragma once
#include <QByteArray>
#include <optional>

// The text in which the service gives a picture back: Base64, which an encoder may break into
// lines or pad with blanks (as MIME encoders write it). Every reader of such a reply reads it
// here, so that no two of them disagree about the same answer.
class QXPictureText {
public:
    // The bytes the text carries: blanks and line breaks anywhere are no fault; any other
    // letter that is not Base64 is, and so is an empty text (nothing).
    static std::optional<QByteArray> decode(const QByteArray& text);
};
