#pragma once
#include <QString>

namespace pf {

class TextView;

// Listener of a text view; every method has a harmless default.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView*) { return true; }
    virtual void textViewDidBeginEditing(TextView*) {}
    virtual void textViewDidEndEditing(TextView*) {}
    // Asked before every change the user makes; false refuses it.
    virtual bool textViewShouldChangeText(TextView*, int /*location*/, int /*length*/,
                                          const QString& /*replacement*/) { return true; }
    virtual void textViewDidChange(TextView*) {}
};

} // namespace pf
