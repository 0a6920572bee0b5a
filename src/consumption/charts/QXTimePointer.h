#pragma once
#include <QSizeF>
#include "View.h"

// The month-use gauge's needle: a white triangle with its apex up and its base on the
// gauge's centre, drawn turned by `rotation` degrees (clockwise) about that centre. The
// view covers the whole gauge, so turning it never moves its frame.
class QXTimePointer : public pf::View {
    Q_OBJECT
public:
    explicit QXTimePointer(const QRectF& frame, QWidget* parent = nullptr);

    // The needle's own size: width of its base, length from base to apex.
    QSizeF needleSize() const { return needle_; }
    void setNeedleSize(const QSizeF& size);
    double rotation() const { return rotation_; }
    void setRotation(double degrees);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF needle_;
    double rotation_ = 0;
};
