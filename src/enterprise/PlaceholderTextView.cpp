/*
 * A text view that hides its placeholder label whenever it holds text and trims any edit longer
 * than textLength. Changes that come from typing reach textViewDidChange because the view is its
 * own delegate. Changes made through setText go straight to refreshPlaceholder. A resize stretches
 * the label to the new width.
 */
#include "PlaceholderTextView.h"
#include "Label.h"
#include "View.h"
#include "ViewFrame.h"

PlaceholderTextView::PlaceholderTextView(const QRectF& frame, QWidget* parent)
    : pf::TextView(frame, parent), placeholderColor_(Qt::lightGray), placeholderLabel_(new pf::Label(this)) {
    // Edits reach textViewDidChange only because the view is its own delegate.
    setDelegate(this);
    placeholderLabel_->setObjectName(QStringLiteral("placeholderLabel"));
    placeholderLabel_->setFont(placeholderFont_.value_or(font()));
    placeholderLabel_->setTextColor(placeholderColor_);
    // Taps pass through the label to the text beneath it.
    placeholderLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    pf::setFrame(placeholderLabel_, QRectF(4, 2, pf::width(this), 30));
}

void PlaceholderTextView::resizeEvent(QResizeEvent* event) {
    pf::TextView::resizeEvent(event);
    pf::setFrame(placeholderLabel_, QRectF(4, 2, pf::width(this), 30));
}

void PlaceholderTextView::setPlaceholder(const QString& placeholder) {
    placeholder_ = placeholder;
    placeholderLabel_->setText(placeholder);
    refreshPlaceholder();
}

void PlaceholderTextView::setText(const QString& text) {
    pf::TextView::setText(text);
    refreshPlaceholder();
}

QString PlaceholderTextView::cut(const QString& text, int length) {
    // A negative length, or text already short enough, comes back whole.
    if (length < 0 || text.size() <= length) return text;
    int end = length;
    // For "a😀b" cut at 2, the units are a, high, low, b; unit 1 is a high surrogate, so end
    // becomes 1 and only "a" is kept.
    if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end);
}

void PlaceholderTextView::textViewDidChange(pf::TextView*) {
    const QString current = text();
    // Calls the base setText so the trim does not run the override's refresh twice.
    if (current.size() > textLength_) pf::TextView::setText(cut(current, textLength_));
    refreshPlaceholder();
}

void PlaceholderTextView::refreshPlaceholder() { pf::setHidden(placeholderLabel_, !text().isEmpty()); }
