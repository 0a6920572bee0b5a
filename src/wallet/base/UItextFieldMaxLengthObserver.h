#pragma once
#include <QObject>
#include <QString>

namespace pf { class TextField; }

// The length limit of a text field. When a change of the user's (typed or pasted, wherever
// in the text) leaves the field longer than its limit, the text is cut at once to its first
// `maxLength` characters: pasting "13800138000 " into a field of 11 gives "13800138000".
// Deleting is always possible. Text an input method is still composing is not part of the
// text and is judged once committed. A field without a limit (or with 0) is never touched.
//
//   UItextFieldMaxLengthObserver::setMaxLength(phoneField, 11);
class UItextFieldMaxLengthObserver : public QObject {
    Q_OBJECT
public:
    static void setMaxLength(pf::TextField* field, int maxLength);
    static int maxLength(const pf::TextField* field);

    // Cuts the text the user just changed in `field` to its limit.
    void textChange(pf::TextField* field);

private:
    static UItextFieldMaxLengthObserver* shared();
};
