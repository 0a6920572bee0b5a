#pragma once
#include <QColor>
#include <QLabel>
#include <QPointF>
#include <QRectF>

namespace pf {

// A text label: one line by default (cut with an ellipsis), or up to numberOfLines
// lines (0 = as many as needed), wrapped by words; the text is centred vertically.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QRectF& frame, QWidget* parent = nullptr);

    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    Qt::Alignment textAlignment() const { return alignment_; } // horizontal part only
    void setTextAlignment(Qt::Alignment alignment);
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int lines);
    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor& color);
    QPointF shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(const QPointF& offset);

    // The size the text needs within `limit` (width bounds the wrapping).
    QSizeF sizeThatFits(const QSizeF& limit) const;
    // Resizes the frame to fit the text, keeping its origin.
    void sizeToFit();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor textColor_ = Qt::black;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    int lines_ = 1;
    QColor shadowColor_;
    QPointF shadowOffset_{0, -1};
};

} // namespace pf
