#pragma once
#include <QColor>
#include "View.h"

namespace pf {

class Timer;

// The spinner. Stopped it is hidden (unless hidesWhenStopped is off); it turns only
// while animations are enabled, on the clock.
class ActivityIndicator : public View {
    Q_OBJECT
public:
    enum class Style { White, WhiteLarge, Gray };

    explicit ActivityIndicator(Style style = Style::White, QWidget* parent = nullptr);
    ActivityIndicator(const QRectF& frame, Style style, QWidget* parent = nullptr);

    Style style() const { return style_; }
    void setStyle(Style style);
    QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; update(); }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
    QColor color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    int phase_ = 0;
    Timer* timer_;
};

} // namespace pf
