/*
 * Types text into a PasswordTextField by tapping its drawn keyboard as a finger would. install()
 * registers type() with the typing registry for PasswordTextField once per process. type() checks
 * the field, its model and its Keyboard, then gives the field the focus. For each character,
 * type() asks keysFor() for the layout switches and the key, starting from the keyboard's current
 * layout, and taps each key's centre. keysFor() finds the route with a breadth-first search over
 * the layouts that shift and switch lead to.
 */
#include "PasswordFieldTypist.h"
#include <QHash>
#include <deque>
#include "Keyboard.h"
#include "KeyboardLayout.h"
#include "PasswordTextField.h"
#include "PasswordTextFieldDelegate.h"
#include "Touch.h"
#include "TypingRegistry.h"

namespace kb {

namespace {
// Sets the message only when the caller asked for one, and always reports failure.
bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

// Shift toggles layouts 0 and 1, and 2 and 3. The switch key leads from 0 or 1 to 2, and from 2 or
// 3 to 0.
int afterKey(int type, int key) {
    if (key == KeyboardLayout::kShiftKey) return type == 0 ? 1 : type == 1 ? 0 : type == 2 ? 3 : 2;
    return type <= 1 ? 2 : 0; // switch
}
}

void PasswordFieldTypist::install() {
    // A function-local static runs its initialiser once, so building many fields registers the
    // typist only once.
    static const bool installed = [] {
        pf::TypingRegistry::add(&PasswordTextField::staticMetaObject, &PasswordFieldTypist::type);
        return true;
    }();
    (void)installed;
}

QList<int> PasswordFieldTypist::keysFor(int type, QChar c) {
    // Pads and unknown layouts are not searched: the answer is the character's single key, or
    // empty.
    if (KeyboardLayout::isPad(type) || !KeyboardLayout::isKnownType(type)) {
        const int key = KeyboardLayout::keyForCharacter(type, c);
        return key < 0 ? QList<int>() : QList<int>{key};
    }
    // Breadth first over the four letter and symbol layouts: fewest switches.
    QHash<int, QList<int>> route{{type, {}}};
    std::deque<int> queue{type};
    while (!queue.empty()) {
        const int t = queue.front();
        queue.pop_front();
        const int key = KeyboardLayout::keyForCharacter(t, c);
        if (key >= 0) return route[t] << key;
        for (int switchKey : {KeyboardLayout::kShiftKey, KeyboardLayout::kSwitchKey}) {
            const int next = afterKey(t, switchKey);
            // A layout already in route is never queued again, so the search ends once every
            // reachable layout has been visited.
            if (route.contains(next)) continue;
            route[next] = route[t] << switchKey;
            queue.push_back(next);
        }
    }
    // Reached only when no visited layout has the character.
    return {};
}

bool PasswordFieldTypist::type(QWidget* view, const QString& text, QString* error) {
    auto* field = qobject_cast<PasswordTextField*>(view);
    PasswordTextFieldDelegate* model = field ? field->passwordTextFieldDelegate() : nullptr;
    if (!model) return fail(error, QStringLiteral("the secure field's own keyboard is off"));
    if (!field->becomeFirstResponder()) return fail(error, QStringLiteral("the secure field refuses editing"));
    auto* keyboard = dynamic_cast<Keyboard*>(model->keyboard());
    if (!keyboard) return fail(error, QStringLiteral("the secure field has no drawn keyboard"));
    for (QChar c : text) {
        // The layout is read anew for each character, because the switch keys tapped for the
        // previous character may have changed it.
        const QList<int> keys = keysFor(keyboard->keyboardType(), c);
        if (keys.isEmpty())
            return fail(error, QStringLiteral("'%1' is on no layout the keyboard can reach").arg(c));
        // The first failed tap stops typing with tapAt's error set. Characters tapped before it
        // stay in the password.
        for (int key : keys)
            if (!pf::Touch::tapAt(keyboard, keyboard->keyFrame(key).center(), error)) return false;
    }
    return true;
}

} // namespace kb
