#pragma once
#include <QString>
#include <optional>

class QKeyEvent;

namespace pf {

// The change a key press asks of an editable text: replace `length` characters at
// `location` by `replacement` (the question text fields put to their delegates).
struct KeyEdit {
    int location = 0;
    int length = 0;
    QString replacement;

    // The edit for a key in a text with the cursor at `cursor` and the selection at
    // `selectionStart` (length `selectionLength`); none for keys that change nothing.
    static std::optional<KeyEdit> forKey(const QKeyEvent* event, int cursor, int selectionStart,
                                         int selectionLength, int textLength);
    // Typing `text` at the cursor (over the selection).
    static KeyEdit typing(const QString& text, int cursor, int selectionStart, int selectionLength);
};

} // namespace pf
