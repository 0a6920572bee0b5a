#pragma once
#include <QObject>
#include <QString>

namespace pf { class TextField; }

// The length limit of a text field. A field given a limit refuses any change of the
// user's (typed or pasted) whose resulting text would be longer: the text stays as it was
// before that change. Changes that do not lengthen the text — deletions above all — are
// always allowed, even when a text set by the program is already longer than the limit.
// Text an input method is still composing is not part of the text and is judged once
// committed. A field without a limit (or with 0) is never touched.
//
//   UItextFieldMaxLengthObserver::setMaxLength(phoneField, 11);
class UItextFieldMaxLengthObserver : public QObject {
    Q_OBJECT
public:
    static void setMaxLength(pf::TextField* field, int maxLength);
    static int maxLength(const pf::TextField* field);

    // Judges the change the user just made to `field`.
    void textChange(pf::TextField* field);

private:
    static UItextFieldMaxLengthObserver* shared();
};
