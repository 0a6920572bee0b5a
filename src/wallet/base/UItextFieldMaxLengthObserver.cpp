/*
 * Keeps each field's length limit as a dynamic property on the field itself. One shared observer
 * receives the editingChanged signal of every watched field. setMaxLength stores the limit and
 * connects once per field; textChange then trims any text beyond the limit.
 */
#include "UItextFieldMaxLengthObserver.h"
#include <algorithm>
#include "TextField.h"

namespace {
constexpr const char* kLimit = "_wvxMaxLength";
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
    // A later call only updates the property: the kWatched flag prevents a second connection, and
    // a limit of 0 sets up no watch at all.
    if (maxLength == 0 || field->property(kWatched).toBool()) return;
    field->setProperty(kWatched, true);
    QObject::connect(field, &pf::TextField::editingChanged, shared(), [field] { shared()->textChange(field); });
}

void UItextFieldMaxLengthObserver::textChange(pf::TextField* field) {
    const int limit = maxLength(field);
    const QString now = field->text();
    if (limit <= 0 || now.size() <= limit) return;
    // The cursor is clamped to the new end: with a limit of 11 and the cursor at 12, it ends at
    // 11.
    const int cursor = std::min(int(field->cursorPosition()), limit);
    field->setText(now.left(limit));
    field->setCursorPosition(cursor);
}
