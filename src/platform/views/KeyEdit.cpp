/*
 * Maps a key press to a replace-range edit of text, or to nothing. The cases are paste, cut,
 * backspace, delete and printable typing, each measured against the cursor and the selection.
 */
#include "KeyEdit.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace pf {

KeyEdit KeyEdit::typing(const QString& text, int cursor, int selStart, int selLength) {
    // A selection is replaced; otherwise the text is inserted at the cursor with length 0.
    return selLength > 0 ? KeyEdit{selStart, selLength, text} : KeyEdit{cursor, 0, text};
}

std::optional<KeyEdit> KeyEdit::forKey(const QKeyEvent* e, int cursor, int selStart, int selLength, int textLength) {
    if (e->matches(QKeySequence::Paste)) {
        const QString clip = QGuiApplication::clipboard()->text();
        // An empty clipboard makes no edit.
        return clip.isEmpty() ? std::nullopt : std::optional(typing(clip, cursor, selStart, selLength));
    }
    if (e->matches(QKeySequence::Cut))
        return selLength > 0 ? std::optional(KeyEdit{selStart, selLength, {}}) : std::nullopt;
    if (e->key() == Qt::Key_Backspace) {
        if (selLength > 0) return KeyEdit{selStart, selLength, {}};
        // With no selection and the cursor at 3, this removes one character at 2; at the start of
        // the text nothing happens.
        return cursor > 0 ? std::optional(KeyEdit{cursor - 1, 1, {}}) : std::nullopt;
    }
    if (e->key() == Qt::Key_Delete) {
        if (selLength > 0) return KeyEdit{selStart, selLength, {}};
        // Forward delete at the end of the text gives no edit.
        return cursor < textLength ? std::optional(KeyEdit{cursor, 1, {}}) : std::nullopt;
    }
    const QString t = e->text();
    // Control and Meta combinations are shortcuts, not typing.
    if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return std::nullopt;
    for (QChar c : t)
        if (!c.isPrint()) return std::nullopt;
    return typing(t, cursor, selStart, selLength);
}

} // namespace pf
