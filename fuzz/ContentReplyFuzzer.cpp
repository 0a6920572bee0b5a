// The published-content replies: versions, articles, prices, organisations, splash images.
#include "FuzzInput.h"
#include "QXContentManageParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray reply = fuzzBytes(data, size);
    const QXContentManageParser parser;
    (void)parser.Parse(reply);
    (void)parser.ParseLoadingImagexml(reply);
    return 0;
}
