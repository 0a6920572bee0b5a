#pragma once
#include <cstddef>
#include <cstdint>

namespace kb {

// The drawn keyboard's only way into the password model.
class KeyboardDelegate {
public:
    virtual ~KeyboardDelegate() = default;
    // One character, already masked for the position it will take (the current length).
    virtual void appendCharacter(uint16_t masked) = 0;
    virtual void backspace() = 0;
    // The OK key.
    virtual void enter() = 0;
    // Stored characters (the keyboard masks with it and draws its tip dots).
    virtual size_t textLength() const = 0;
    virtual void clear() = 0;
    // Shuffles a random layout anew.
    virtual void reloadKeyboard() = 0;
    // The number pads show their tip bar.
    virtual bool showNumberKeyboardTipBar() const = 0;
};

} // namespace kb
