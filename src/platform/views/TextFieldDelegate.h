#pragma once
#include <QString>

namespace pf {

class TextField;

// Listener of a text field; every method has a harmless default.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField*) { return true; }
    virtual void textFieldDidBeginEditing(TextField*) {}
    virtual void textFieldDidEndEditing(TextField*) {}
    // Asked before every change the user makes: replace `length` characters at
    // `location` by `replacement`. False refuses the change.
    virtual bool textFieldShouldChangeCharacters(TextField*, int /*location*/, int /*length*/,
                                                 const QString& /*replacement*/) { return true; }
    // The return key.
    virtual bool textFieldShouldReturn(TextField*) { return true; }
};

} // namespace pf
