/*
 * Declares a QAbstractButton subclass that keeps a title, title colour, image and background image
 * per button state in int-keyed tables and reads them through currentState(). The selected flag is
 * kept here, while being highlighted is the base class's down state. Layout is a chain of
 * virtuals: contentRectForBounds gives the content area, and imageRectForContentRect and
 * titleRectForContentRect place the parts inside it. A subclass overrides these to move the image
 * or title. Each inset, alignment and mode setter calls update(), so the next paint uses the new
 * layout.
 */
#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QMarginsF>
#include <QPixmap>
#include <functional>
#include "ContentMode.h"

namespace pf {

// A button with a title, an image and a background image per state. clicked() is
// its touch-up-inside action. text() always holds the title shown now.
class Button : public QAbstractButton {
    Q_OBJECT
public:
    enum class Type { Custom, System };
    // The values are separate bits, so one int can hold several states; 5 is Highlighted together
    // with Selected.
    enum State { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

    explicit Button(QWidget* parent = nullptr, Type type = Type::Custom);
    explicit Button(const QRectF& frame, QWidget* parent = nullptr, Type type = Type::Custom);

    void setTitle(const QString& title, int state = Normal);
    QString title(int state = Normal) const;
    QString currentTitle() const { return pick(titles_, currentState()); }
    void setTitleColor(const QColor& color, int state = Normal);
    QColor titleColor(int state = Normal) const;
    QColor currentTitleColor() const;
    void setImage(const QPixmap& image, int state = Normal);
    QPixmap image(int state = Normal) const;
    QPixmap currentImage() const { return pick(images_, currentState()); }
    void setBackgroundImage(const QPixmap& image, int state = Normal);
    QPixmap backgroundImage(int state = Normal) const;

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    // Highlighted only while the base class reports the button pressed down; there is no separate
    // flag.
    bool isHighlighted() const { return isDown(); }
    int currentState() const;

    // Touch-up-inside: runs `action` while `context` lives.
    void onTouchUpInside(QObject* context, std::function<void()> action);

    // Layout of the insides, in the button's own points; subclasses may move them.
    QMarginsF contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const QMarginsF& insets) { contentInsets_ = insets; update(); }
    QMarginsF imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const QMarginsF& insets) { imageInsets_ = insets; update(); }
    QMarginsF titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const QMarginsF& insets) { titleInsets_ = insets; update(); }
    Qt::Alignment contentHorizontalAlignment() const { return contentAlignment_; }
    // Only horizontal bits are kept: AlignLeft | AlignTop is stored as AlignLeft, and the same
    // holds for the title alignment.
    void setContentHorizontalAlignment(Qt::Alignment a) { contentAlignment_ = a & Qt::AlignHorizontal_Mask; update(); }
    Qt::Alignment titleAlignment() const { return titleAlignment_; }
    void setTitleAlignment(Qt::Alignment a) { titleAlignment_ = a & Qt::AlignHorizontal_Mask; update(); }
    ContentMode imageContentMode() const { return imageMode_; }
    void setImageContentMode(ContentMode mode) { imageMode_ = mode; update(); }

    virtual QRectF contentRectForBounds(const QRectF& bounds) const;
    virtual QRectF imageRectForContentRect(const QRectF& contentRect) const;
    virtual QRectF titleRectForContentRect(const QRectF& contentRect) const;
    // The content rect comes from the whole widget rect, then the virtual image placement runs,
    // and imageInsets_ are removed last. The insets apply even when a subclass overrides the
    // placement.
    QRectF imageRect() const { return imageRectForContentRect(contentRectForBounds(rect())).marginsRemoved(imageInsets_); }
    // Same chain as imageRect, with titleInsets_ removed after titleRectForContentRect.
    QRectF titleRect() const { return titleRectForContentRect(contentRectForBounds(rect())).marginsRemoved(titleInsets_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The shared lookup behind every current* getter, one instance per table value type.
    template <class T> static T pick(const QHash<int, T>& table, int state);
    QSizeF titleSize() const;
    void syncText();

    Type type_;
    // Keyed by the state int; the other three tables below are keyed the same way.
    QHash<int, QString> titles_;
    QHash<int, QColor> titleColors_;
    QHash<int, QPixmap> images_;
    QHash<int, QPixmap> backgrounds_;
    bool selected_ = false;
    QMarginsF contentInsets_, imageInsets_, titleInsets_;
    Qt::Alignment contentAlignment_ = Qt::AlignHCenter;
    Qt::Alignment titleAlignment_ = Qt::AlignHCenter;
    ContentMode imageMode_ = ContentMode::ScaleToFill;
};

} // namespace pf
