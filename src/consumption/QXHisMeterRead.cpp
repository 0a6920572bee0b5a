/*
 * Builds a history row from its twenty row texts, copying them into the first slots and leaving
 * the three remainder slots default-constructed.
 */
#include "QXHisMeterRead.h"

namespace {
QXHisMeterRead::Values withNullRemainder(const std::array<QString, QXHisMeterRead::kRowTextCount>& rowTexts) {
    QXHisMeterRead::Values v{};
    for (std::size_t i = 0; i < rowTexts.size(); ++i) v[i] = rowTexts[i];
    return v;
}
} // namespace

QXHisMeterRead::QXHisMeterRead(int rowId, const std::array<QString, kRowTextCount>& rowTexts)
    : QXTextRecord(rowId, withNullRemainder(rowTexts)) {}
