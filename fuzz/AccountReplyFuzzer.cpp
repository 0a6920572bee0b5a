// The personal account service's XML replies: bound-number lists, login and check-code
// words, bills, the bind reply.
#include "FuzzInput.h"
#include "QXQxUserParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray reply = fuzzBytes(data, size);
    const QXQxUserParser parser;
    if (const auto parsed = parser.Parse(reply)) {
        for (const QXUserConsRela& c : parsed->conses) (void)c.CONSNO().size();
    }
    if (const auto bills = parser.ParseCOnsBills(reply)) (void)bills->details.size();
    (void)parser.BinDingConsNoResult(reply).size();
    return 0;
}
