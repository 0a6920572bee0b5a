#pragma once
#include <QString>
#include <functional>

class QObject;
namespace pf {
class BarButtonItem;
}

// A bar-button item of the enterprise pages: a button drawn with the named image (and the
// highlighted one, when named), sized to the image.
class CustomItem {
public:
    static pf::BarButtonItem* itemWithIcon(const QString& icon, const QString& highlightedIcon, QObject* target,
                                           std::function<void()> action);
};
