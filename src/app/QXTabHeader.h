#pragma once
#include <QString>
#include <functional>

namespace pf {
class Button;
class Label;
class ViewController;
} // namespace pf

// The header of the shell's tab pages, in their navigation bar: a white title as the
// title view and 30-point image buttons as bar items.
class QXTabHeader {
public:
    static constexpr const char* kMenuImage = "top_user.png";

    // A label 30 high, as wide as its text (at least 80), clear, system font of 22,
    // centred white text.
    static pf::Label* setTitle(pf::ViewController* page, const QString& title);
    // A clear 30 x 30 button with the image, calling `action` on touch-up-inside.
    static pf::Button* setLeftButton(pf::ViewController* page, const QString& image, std::function<void()> action);
    static pf::Button* setRightButton(pf::ViewController* page, const QString& image, std::function<void()> action);

private:
    static pf::Button* imageButton(pf::ViewController* page, const QString& image, std::function<void()> action);
};
