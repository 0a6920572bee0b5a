/*
 * A plain-text QTextEdit with the same editing model as the text field. becomeFirstResponder and
 * resignFirstResponder keep editing_ and notify the delegate, and focus events drive them. Every
 * user edit, from keys or insertText, is described as a KeyEdit and put to the delegate before it
 * is applied, and textViewDidChange follows the edits that went through. Read-only views take no
 * edits, and gaining focus does not make them begin editing.
 */
#include "TextView.h"
#include "Font.h"
#include "KeyEdit.h"
#include "Layer.h"
#include "View.h"
#include "ViewFrame.h"
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace pf {

TextView::TextView(QWidget* parent) : QTextEdit(parent) {
    setFont(systemFont(12));
    setFrameStyle(QFrame::NoFrame);
    // Only plain text is accepted, so pasted formatting cannot reach the document.
    setAcceptRichText(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_TranslucentBackground);
    // Neither the widget nor its viewport fills its background, so whatever lies behind shows
    // through.
    viewport()->setAutoFillBackground(false);
    // Runs the palette setup with the default black, so a new view already has a transparent base.
    setTextColor(textColor_);
    detail::adopt(this);
}

TextView::TextView(const QRectF& f, QWidget* parent) : TextView(parent) { pf::setFrame(this, f); }

void TextView::setEditable(bool editable) {
    setReadOnly(!editable);
    // A read-only view still lets the mouse select text.
    setTextInteractionFlags(editable ? Qt::TextEditorInteraction : Qt::TextSelectableByMouse);
}

void TextView::setTextColor(const QColor& color) {
    textColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void TextView::setTextAlignment(Qt::Alignment alignment) {
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat f;
    // Only the horizontal part of the alignment is applied, merged into every block at once.
    f.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    all.mergeBlockFormat(f);
}

bool TextView::becomeFirstResponder() {
    if (editing_) return true;
    if (delegate_ && !delegate_->textViewShouldBeginEditing(this)) return false;
    editing_ = true;
    // editing_ becomes true before setFocus, so the focusInEvent this causes does not ask the
    // delegate a second time.
    setFocus(Qt::OtherFocusReason);
    if (delegate_) delegate_->textViewDidBeginEditing(this);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!editing_) return true;
    // Cleared before clearFocus, so the resulting focusOutEvent finds nothing left to end.
    editing_ = false;
    if (hasFocus()) clearFocus();
    if (delegate_) delegate_->textViewDidEndEditing(this);
    return true;
}

void TextView::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    // A read-only view may take focus for selecting without becoming first responder.
    if (!isReadOnly() && !editing_ && !becomeFirstResponder()) clearFocus();
}

void TextView::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    // Focus lost to another window or a popup does not end editing.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        resignFirstResponder();
}

bool TextView::allowed(const KeyEdit& e) {
    return !delegate_ || delegate_->textViewShouldChangeText(this, e.location, e.length, e.replacement);
}

void TextView::changed() {
    if (delegate_) delegate_->textViewDidChange(this);
}

void TextView::insertText(const QString& text) {
    if (isReadOnly()) return;
    bool any = false;
    for (QChar c : text) {
        QTextCursor cur = textCursor();
        const KeyEdit e = KeyEdit::typing(QString(c), cur.position(), cur.selectionStart(),
                                          cur.selectionEnd() - cur.selectionStart());
        if (!allowed(e)) continue;
        cur.insertText(QString(c));
        // The cursor is set back on the view, so the next character goes after the one just
        // inserted.
        setTextCursor(cur);
        any = true;
    }
    if (any) changed();
}

void TextView::deleteBackward() {
    if (isReadOnly()) return;
    QTextCursor cur = textCursor();
    const int selLen = cur.selectionEnd() - cur.selectionStart();
    if (selLen == 0 && cur.position() == 0) return;
    const KeyEdit e = selLen > 0 ? KeyEdit{cur.selectionStart(), selLen, {}} : KeyEdit{cur.position() - 1, 1, {}};
    if (!allowed(e)) return;
    // With a selection, deletePreviousChar removes the whole selection, which matches the range
    // the delegate was asked about.
    cur.deletePreviousChar();
    setTextCursor(cur);
    changed();
}

void TextView::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly()) {
        const QTextCursor cur = textCursor();
        auto edit = KeyEdit::forKey(event, cur.position(), cur.selectionStart(),
                                    cur.selectionEnd() - cur.selectionStart(), int(toPlainText().size()));
        // If forKey gives no edit for Return or Enter, the key is asked about as typing a newline
        // at the cursor.
        if (!edit && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
            edit = KeyEdit::typing(QStringLiteral("\n"), cur.position(), cur.selectionStart(),
                                   cur.selectionEnd() - cur.selectionStart());
        // A refused key is swallowed entirely. Read-only views skip the question and pass every
        // key to QTextEdit.
        if (edit && !allowed(*edit)) return;
    }
    const QString before = toPlainText();
    QTextEdit::keyPressEvent(event);
    // Only keys that changed the text report a change; navigation keys do not.
    if (toPlainText() != before) changed();
}

void TextView::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    if (const Layer* l = Layer::find(this)) l->paintBorder(viewport()); // the viewport covers the view's own border
}

} // namespace pf
