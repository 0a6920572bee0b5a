#include <gtest/gtest.h>
#include "QXNewRecord.h"

// Of two records, the one the service made first: the earlier time as the lists write it (in
// either list's format); within one second the lower number, however many digits it has.
TEST(NewRecordTest, TheRecordMadeFirstIsTheEarlierOneThenTheLowerNumber) {
    const struct {
        const char* name;
        const char* time;
        const char* id;
        const char* otherTime;
        const char* otherId;
        bool before;
    } cases[] = {
        {"an earlier second, a higher number", "20240612093014", "7010", "20240612093015", "7009", true},
        {"a later second, a lower number", "20240612093016", "7009", "20240612093015", "7010", false},
        {"an earlier minute, as reports are dated", "2024-06-12 09:30:59", "GZ00000009", "2024-06-12 09:31:00",
         "GZ00000003", true},
        {"the same second, the lower number", "20240612093015", "7009", "20240612093015", "7010", true},
        {"the same second, the higher number", "20240612093015", "7010", "20240612093015", "7009", false},
        {"the same second, a number of fewer digits", "20240612093015", "GZ9", "20240612093015", "GZ10", true},
        {"the same second, a number of more digits", "20240612093015", "GZ10", "20240612093015", "GZ9", false},
        {"itself", "20240612093015", "7009", "20240612093015", "7009", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QXNewRecord::madeBefore(QString::fromLatin1(c.time), QString::fromLatin1(c.id),
                                          QString::fromLatin1(c.otherTime), QString::fromLatin1(c.otherId)),
                  c.before);
    }
}
