#pragma once
#include <cstdint>

namespace kb {

// Grade letters: "E" empty, "W" weak, "M" medium, "S" strong; the PIN variant
// also gives "T" (trivial) and "R" (repetitive).
char gradePassword(uint32_t encryptType, const char* password);

} // namespace kb
