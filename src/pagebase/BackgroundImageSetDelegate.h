#pragma once
#include <QVariant>

// A listener told of a background to set (the function pages answer it with nothing).
class BackgroundImageSetDelegate {
public:
    virtual ~BackgroundImageSetDelegate() = default;
    virtual void BackgroundSet(const QVariant& background) = 0;
};
