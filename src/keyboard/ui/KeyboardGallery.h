#pragma once

namespace kb {

// The view gallery's entries of the secure keyboard:
//   "password-field"          the field editing, letters
//   "password-field-balloon"  the same with a finger resting on a key
//   "password-field-digits"   the digit pad with its tip bar
//   "password-field-decimal"  the pad with a point, without tip bar
class KeyboardGallery {
public:
    static void addEntries();
};

} // namespace kb
