#pragma once
#include <QString>
#include <functional>

class QObject;
class QWidget;
namespace pf {
class ViewController;
class Label;
class View;
} // namespace pf

// The header of the published-information pages that draw their own: a band 64 points
// high across the screen (painted in the skin colour by the page), the title centred in
// white 20-point type and the back arrow with a clear 64 x 64 button over it.
class QXContentHeader {
public:
    struct Parts {
        pf::View* band;
        pf::Label* title;
    };
    static Parts build(QWidget* root, const char* bandName, const char* titleName, const QString& title,
                       QObject* context, std::function<void()> back);
    // Paints the band in the current skin colour.
    static void paint(QWidget* band);
    // Leaves for the personal shell: a push from the right of 0.4 s.
    static void backToShell(pf::ViewController* sender);
};
