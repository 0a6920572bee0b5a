#pragma once
#include <QString>

class QWidget;
namespace pf {
class TextView;
} // namespace pf

// The read-only text body of the information pages laid out for the 3.5-inch screen:
// a white panel (tag 99998) under the header holding the text view (tag 99999), both
// growing on the four-inch screen; with `framed`, a frame behind the panel (tag 99997)
// grows too.
class QXStaticTextPage {
public:
    static pf::TextView* build(QWidget* root, const char* name, const QString& text, double top, bool framed);
};
