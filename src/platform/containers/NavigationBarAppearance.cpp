/*
 * Keeps one process-wide Look behind static accessors. The set flags tell "never set" apart from
 * "set to empty": the title font falls back to a bold 17-point system font, and the shadow line
 * shows until a shadow image, even an empty one, is set. reset restores every default.
 */
#include "NavigationBarAppearance.h"
#include "Font.h"

namespace pf {

namespace {
struct Look {
    QPixmap background;
    QFont titleFont;
    QPixmap shadow;
    bool fontSet = false;
    bool shadowSet = false;
};
Look& look() {
    // A function-local static, built on first use.
    static Look l;
    return l;
}
} // namespace

QPixmap NavigationBarAppearance::backgroundImage() { return look().background; }
void NavigationBarAppearance::setBackgroundImage(const QPixmap& image) { look().background = image; }

QFont NavigationBarAppearance::titleFont() {
    if (look().fontSet) return look().titleFont;
    return boldSystemFont(17);
}
void NavigationBarAppearance::setTitleFont(const QFont& font) {
    look().titleFont = font;
    look().fontSet = true;
}

QPixmap NavigationBarAppearance::shadowImage() { return look().shadow; }
void NavigationBarAppearance::setShadowImage(const QPixmap& image) {
    look().shadow = image;
    look().shadowSet = true;
}
bool NavigationBarAppearance::showsShadowLine() { return !look().shadowSet || !look().shadow.isNull(); }

void NavigationBarAppearance::reset() { look() = Look(); }

} // namespace pf
