#pragma once

class QWidget;

namespace kb {

// What the password model asks of its keyboard view. The view itself lives in
// the user-interface library above the model, which makes it for the model.
class KeyboardControl {
public:
    virtual ~KeyboardControl() = default;
    virtual QWidget* view() = 0;
    virtual bool randomKeyboard() const = 0;
    virtual void setRandomKeyboard(bool random) = 0;
    virtual int keyboardType() const = 0;
    virtual void setKeyboardType(int type) = 0;
    // Draws again (after the password changed without a key).
    virtual void redraw() = 0;
};

} // namespace kb
