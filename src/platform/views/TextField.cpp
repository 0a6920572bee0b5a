/*
 * A one-line field built on the phone's editing model. becomeFirstResponder and
 * resignFirstResponder keep editing_ and report through the delegate, and focus events call them.
 * While the field edits, the input view and accessory bar are laid along the window's bottom.
 * Every user edit is described as a KeyEdit and put to allowed() before QLineEdit applies it, and
 * editingChanged follows each edit that went through. The setters and the hide and show events
 * take the bars down before a change and put them back after it.
 */
#include "TextField.h"
#include "Font.h"
#include "KeyEdit.h"
#include "Layer.h"
#include "View.h"
#include "ViewFrame.h"
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace pf {

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    setFont(systemFont(17));
    setFrame(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    applyPalette();
    detail::adopt(this);
}

TextField::TextField(const QRectF& f, QWidget* parent) : TextField(parent) { pf::setFrame(this, f); }

// The accessory may live in the window while the field edits: it goes with the field.
TextField::~TextField() { delete accessory_.data(); }

void TextField::applyPalette() {
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, textColor_);
    p.setColor(QPalette::PlaceholderText, QColor(199, 199, 205));
    setPalette(p);
}

void TextField::setTextColor(const QColor& color) { textColor_ = color; applyPalette(); }

void TextField::setSecureTextEntry(bool secure) { setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal); }

void TextField::setBorderStyle(BorderStyle style) {
    border_ = style;
    Layer* l = Layer::of(this);
    // None has no border. Line has a 1-point black border, and RoundedRect a 0.5-point light grey
    // one with 5-point corners and a white fill.
    l->setBorderWidth(style == BorderStyle::None ? 0 : (style == BorderStyle::Line ? 1 : 0.5));
    l->setBorderColor(style == BorderStyle::Line ? QColor(Qt::black) : QColor(204, 204, 204));
    l->setCornerRadius(style == BorderStyle::RoundedRect ? 5 : 0);
    if (style == BorderStyle::RoundedRect) l->setBackgroundColor(Qt::white);
    // Any border insets the text 7 points on each side, away from the drawn edge.
    setTextMargins(style == BorderStyle::None ? QMargins() : QMargins(7, 0, 7, 0));
}

void TextField::setKeyboardType(KeyboardType type) {
    keyboard_ = type;
    const bool digits = type == KeyboardType::NumberPad || type == KeyboardType::PhonePad;
    // NumberPad and PhonePad both allow only digits, and DecimalPad allows formatted numbers.
    // Email limits input to email characters, while Default and Ascii add no hint.
    setInputMethodHints(digits ? Qt::ImhDigitsOnly
                               : type == KeyboardType::DecimalPad ? Qt::ImhFormattedNumbersOnly
                               : type == KeyboardType::Email ? Qt::ImhEmailCharactersOnly : Qt::ImhNone);
}

void TextField::setInputView(QWidget* view) {
    if (view == inputView_) return;
    // Hiding before the swap and showing after keeps the old view from staying on screen while the
    // field edits.
    if (editing_) hideInputView();
    inputView_ = view;
    if (editing_) showInputView();
}

void TextField::setInputAccessoryView(QWidget* view) {
    if (view == accessory_) return;
    if (editing_) hideInputView();
    // The field owns its accessory, so the previous one is deleted rather than handed back.
    delete accessory_.data();
    accessory_ = view;
    if (view) {
        view->setParent(this); // kept out of sight until editing begins
        view->hide();
    }
    if (editing_) showInputView();
}

void TextField::showInputView() {
    QWidget* win = window();
    // A field that is its own window has nowhere to lay the bars, so it shows none.
    if (!win || win == this) return;
    double bottom = win->height();
    if (inputView_) {
        if (inputView_->parentWidget() != win) inputView_->setParent(win);
        inputView_->move(0, win->height() - inputView_->height());
        inputView_->show();
        inputView_->raise();
        // bottom moves up by the input view's height. For example, an 800-high window with a
        // 260-high input view puts the accessory's lower edge at 540.
        bottom -= inputView_->height();
    }
    if (accessory_) {
        if (accessory_->parentWidget() != win) accessory_->setParent(win);
        // The accessory keeps its own height and stretches to the window's full width.
        pf::setFrame(accessory_, QRectF(0, bottom - pf::height(accessory_), pf::width(win), pf::height(accessory_)));
        accessory_->show();
        accessory_->raise();
    }
}

void TextField::hideInputView() {
    if (inputView_) inputView_->hide();
    if (accessory_) accessory_->hide();
}

bool TextField::becomeFirstResponder() {
    if (editing_) return true;
    // A refusing delegate leaves editing_ false and the focus untouched.
    if (delegate_ && !delegate_->textFieldShouldBeginEditing(this)) return false;
    editing_ = true;
    // editing_ is set before setFocus, so the focusInEvent that setFocus may cause does not enter
    // becomeFirstResponder again.
    setFocus(Qt::OtherFocusReason);
    showInputView();
    if (delegate_) delegate_->textFieldDidBeginEditing(this);
    emit editingDidBegin();
    return true;
}

bool TextField::resignFirstResponder() {
    if (!editing_) return true;
    editing_ = false;
    // editing_ is cleared first, so the focusOutEvent from clearFocus finds resignFirstResponder
    // already done and returns early.
    if (hasFocus()) clearFocus();
    hideInputView();
    if (delegate_) delegate_->textFieldDidEndEditing(this);
    emit editingDidEnd();
    return true;
}

void TextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Focus gained by click or tab starts editing; if the delegate refuses, the focus is dropped
    // again.
    if (!editing_ && !becomeFirstResponder()) clearFocus();
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Losing focus to another window or a popup keeps editing, so the bars stay up while a menu is
    // open.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        resignFirstResponder();
}

void TextField::hideEvent(QHideEvent* event) {
    QLineEdit::hideEvent(event);
    if (editing_) hideInputView();
}

void TextField::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    if (editing_) showInputView();
}

bool TextField::allowed(const KeyEdit& e) {
    return !delegate_ || delegate_->textFieldShouldChangeCharacters(this, e.location, e.length, e.replacement);
}

void TextField::insertText(const QString& text) {
    bool changed = false;
    for (QChar c : text) {
        // Each character is asked about on its own against the current cursor and selection. A
        // refused character is skipped while later ones may still go in, and insert() replaces any
        // selection.
        const KeyEdit e = KeyEdit::typing(QString(c), cursorPosition(), selectionStart(), int(selectedText().size()));
        if (!allowed(e)) continue;
        insert(QString(c));
        changed = true;
    }
    if (changed) emit editingChanged();
}

void TextField::deleteBackward() {
    const int selLen = int(selectedText().size());
    if (selLen == 0 && cursorPosition() == 0) return;
    // With a selection, the deleted range is the whole selection. Otherwise it is the one
    // character before the cursor, so a cursor at 3 gives location 2 and length 1.
    const KeyEdit e = selLen > 0 ? KeyEdit{selectionStart(), selLen, {}} : KeyEdit{cursorPosition() - 1, 1, {}};
    if (!allowed(e)) return;
    backspace();
    emit editingChanged();
}

void TextField::pressReturn() {
    // returnPressed is emitted whatever the delegate answers.
    if (delegate_) delegate_->textFieldShouldReturn(this);
    emit returnPressed();
}

void TextField::keyPressEvent(QKeyEvent* event) {
    // Return and Enter never reach QLineEdit, so returnPressed is emitted once, by pressReturn.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        pressReturn();
        return;
    }
    const auto edit = KeyEdit::forKey(event, cursorPosition(), selectionStart(), int(selectedText().size()),
                                      int(text().size()));
    // When forKey gives no edit, the key goes to QLineEdit without asking the delegate.
    if (edit && !allowed(*edit)) return;
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    // Comparing the text before and after reports only the keys that changed it, not cursor moves.
    if (text() != before) emit editingChanged();
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    // A refused commit is dropped, but the preedit string and its attributes still go through, so
    // the text being composed stays visible.
    if (!commit.isEmpty() &&
        !allowed(KeyEdit::typing(commit, cursorPosition(), selectionStart(), int(selectedText().size())))) {
        QInputMethodEvent stripped(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&stripped);
        return;
    }
    const QString before = text();
    QLineEdit::inputMethodEvent(event);
    if (text() != before) emit editingChanged();
}

} // namespace pf
