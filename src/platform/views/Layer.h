#pragma once
#include <QColor>
#include <QObject>

class QWidget;

namespace pf {

// The drawing layer of a view: background colour, rounded corners, border and
// clipping, for any QWidget. It lives as a child object of its widget, made on first
// use, and paints under the widget's own content (the border above it).
class Layer : public QObject {
    Q_OBJECT
public:
    static Layer* of(QWidget* view);              // made on first use
    static const Layer* find(const QWidget* view); // null when the view has none

    QWidget* view() const { return view_; }

    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& color); // invalid = clear
    double cornerRadius() const { return radius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);
    bool masksToBounds() const { return masks_; }
    void setMasksToBounds(bool masks);

    // The border colour given as a view colour (what layout files set): stored with
    // the layer, then applied as the border colour.
    QColor borderColorFromUIColor() const { return storedBorderColor_; }
    void setBorderColorFromUIColor(const QColor& color);
    // Applies a view colour as the border colour; stores nothing.
    void setBorderColorFromUI(const QColor& color);

    // Draws the border on `target` (the view or a descendant covering it, such as a
    // scroll area's viewport, which paints over the view).
    void paintBorder(QWidget* target) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Layer(QWidget* view);
    void paintBackground() const;
    void updateMask();
    void changed();
    bool paintsSomething() const;

    QWidget* view_;
    QColor background_;
    QColor borderColor_ = Qt::black;
    QColor storedBorderColor_;
    double radius_ = 0;
    double borderWidth_ = 0;
    bool masks_ = false;
};

} // namespace pf
