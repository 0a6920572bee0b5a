#pragma once
#include <QColor>
#include <QTextEdit>
#include "DelegatePtr.h"
#include "TextViewDelegate.h"

namespace pf {

struct KeyEdit;

// A scrolling plain-text view, editable or not. User changes go through the
// delegate's textViewShouldChangeText first; setText() does not.
class TextView : public QTextEdit {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);
    explicit TextView(const QRectF& frame, QWidget* parent = nullptr);

    TextViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TextViewDelegate* delegate) { delegate_ = delegate; }

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    bool isEditable() const { return !isReadOnly(); }
    void setEditable(bool editable);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    void setTextAlignment(Qt::Alignment alignment);

    Q_INVOKABLE bool becomeFirstResponder();
    Q_INVOKABLE bool resignFirstResponder();
    bool isFirstResponder() const { return editing_; }

    // A user's typing at the cursor, one character at a time, through the delegate.
    void insertText(const QString& text);
    void deleteBackward();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool allowed(const KeyEdit& edit);
    void changed();

    DelegatePtr<TextViewDelegate> delegate_;
    QColor textColor_ = Qt::black;
    bool editing_ = false;
};

} // namespace pf
