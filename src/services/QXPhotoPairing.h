#pragma once
#include <QList>
#include <optional>
#include "QXPhotoLook.h"

// Which photograph each of the pictures a record gives back is, by what they show, told apart
// all together: of every one-to-one pairing of pictures with photographs each one shows, the one
// that pairs the most, then the one nearest overall (the least sum of gaps). A picture a little
// nearer another's photograph than its own never takes that one from the picture that is it.
class QXPhotoPairing {
public:
    // For each of `pictures`, the place in `photos` of the photograph it is paired with, or -1:
    // it shows none, or each it shows went to another picture. Nothing known of a look: it shows
    // nothing and is shown by nothing.
    static QList<qsizetype> pair(const QList<std::optional<QXPhotoLook>>& pictures,
                                 const QList<std::optional<QXPhotoLook>>& photos);
};
