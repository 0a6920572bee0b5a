#pragma once
#include "View.h"

namespace pf { class Button; }

// The add-card line inside a card row of the mixed pay screen.
class WalvexAddView : public pf::View {
    Q_OBJECT
public:
    explicit WalvexAddView(const QRectF& frame, QWidget* parent = nullptr);

    pf::Button* text = nullptr;
};
