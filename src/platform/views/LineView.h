#pragma once
#include "View.h"

namespace pf {

// A light grey separator line (#f5f5f5).
class LineView : public View {
    Q_OBJECT
public:
    explicit LineView(QWidget* parent = nullptr);
    explicit LineView(const QRectF& frame, QWidget* parent = nullptr);
};

} // namespace pf
