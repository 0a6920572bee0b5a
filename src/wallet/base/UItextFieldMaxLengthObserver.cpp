#include "UItextFieldMaxLengthObserver.h"
#include <algorithm>
#include "TextField.h"

namespace {
constexpr const char* kLimit = "_wvxMaxLength";
constexpr const char* kAccepted = "_wvxAcceptedText";
constexpr const char* kWatched = "_wvxLimitWatched";
} // namespace

UItextFieldMaxLengthObserver* UItextFieldMaxLengthObserver::shared() {
    static auto* observer = new UItextFieldMaxLengthObserver;
    return observer;
}

int UItextFieldMaxLengthObserver::maxLength(const pf::TextField* field) {
    return field ? field->property(kLimit).toInt() : 0;
}

void UItextFieldMaxLengthObserver::setMaxLength(pf::TextField* field, int maxLength) {
    if (!field) return;
    field->setProperty(kLimit, maxLength);
    field->setProperty(kAccepted, field->text());
    if (maxLength == 0 || field->property(kWatched).toBool()) return;
    field->setProperty(kWatched, true);
    // Text the program sets (setText clears the modified flag) is taken as it is; the
    // user's edits (which set it) are judged after the change.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] {
        if (!field->isModified()) field->setProperty(kAccepted, field->text());
    });
    QObject::connect(field, &pf::TextField::editingChanged, shared(), [field] { shared()->textChange(field); });
}

void UItextFieldMaxLengthObserver::textChange(pf::TextField* field) {
    const int limit = maxLength(field);
    const QString before = field->property(kAccepted).toString();
    const QString now = field->text();
    if (limit > 0 && now.size() > limit && now.size() > before.size()) {
        const int cursor = std::clamp(field->cursorPosition() - int(now.size() - before.size()), 0,
                                      int(before.size()));
        field->setText(before); // also records it as accepted
        field->setCursorPosition(cursor);
        return;
    }
    field->setProperty(kAccepted, now);
}
