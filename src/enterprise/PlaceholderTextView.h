#pragma once
#include <QColor>
#include <QFont>
#include <optional>
#include "TextView.h"
#include "TextViewDelegate.h"

namespace pf {
class Label;
}

// A multi-line field with a placeholder shown while it is empty, and a limit on its length
// in UTF-16 units: typing beyond it keeps the first textLength units, never splitting a
// character that takes two units. It is its own delegate.
class PlaceholderTextView : public pf::TextView, public pf::TextViewDelegate {
    Q_OBJECT
public:
    static constexpr int kNoLimit = 2147483646;

    explicit PlaceholderTextView(const QRectF& frame, QWidget* parent = nullptr);

    QString placeholder() const { return placeholder_; }
    void setPlaceholder(const QString& placeholder);
    void setText(const QString& text);
    int textLength() const { return textLength_; }
    void setTextLength(int length) { textLength_ = length; }
    QColor placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const QColor& color) { placeholderColor_ = color; }
    std::optional<QFont> placeholderFont() const { return placeholderFont_; }
    void setPlaceholderFont(const QFont& font) { placeholderFont_ = font; }
    pf::Label* placeholderLabel() const { return placeholderLabel_; }

    void textViewDidChange(pf::TextView* textView) override;

    // The first `length` UTF-16 units of `text`, one fewer when the cut would split a pair.
    static QString cut(const QString& text, int length);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshPlaceholder();

    QString placeholder_;
    QColor placeholderColor_;
    std::optional<QFont> placeholderFont_;
    int textLength_ = kNoLimit;
    pf::Label* placeholderLabel_;
};
