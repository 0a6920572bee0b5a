// The strings table file ("key" = "value"; a line): a table that reads writes back to
// the same table.
#include "FuzzInput.h"
#include "Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bool ok = false;
    const QHash<QString, QString> table = pf::Strings::parse(QString::fromUtf8(fuzzBytes(data, size)), &ok);
    if (!ok) return 0;
    bool again = false;
    if (pf::Strings::parse(pf::Strings::format(table), &again) != table || !again) __builtin_trap();
    return 0;
}
