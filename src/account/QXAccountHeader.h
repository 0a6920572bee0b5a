#pragma once
#include <QString>

class QWidget;
namespace pf {
class Button;
class ImageView;
class Label;
class View;
} // namespace pf

// The header of the account pages that lead back: a band in the skin colour across the
// top of the screen with the page title, a back arrow and a square back button over the
// arrow's corner. Each page names the four views as its layout does.
class QXAccountHeader {
public:
    struct Names {
        const char* band;
        const char* title;
        const char* arrow;
        const char* back;
    };
    static constexpr double kHeight = 64;

    QXAccountHeader(QWidget* pageView, const Names& names, const QString& title);

    // Band across the screen, title across it at its own height, arrow at 15, 30 (15 x 24)
    // centred on the title's height, back button a square of the band's height at 0, 0.
    void layout();
    // Fills the band with the current skin's colour.
    void applySkin();

    pf::View* band() const { return band_; }
    pf::Label* title() const { return title_; }
    pf::ImageView* arrow() const { return arrow_; }
    pf::Button* back() const { return back_; }

private:
    pf::View* band_;
    pf::Label* title_;
    pf::ImageView* arrow_;
    pf::Button* back_;
};
