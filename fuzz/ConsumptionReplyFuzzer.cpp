// The consumption replies: balances and readings, reading history (both forms).
#include "FuzzInput.h"
#include "QXConsElectricParser.h"
#include "QXHisReadParser.h"
#include "QXHisReadParserNew.h"

// Every reply goes through all three parsers and each of their entry points, and all results are
// dropped. A run fails only by crashing or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray reply = fuzzBytes(data, size);
    const QXConsElectricParser electric;
    (void)electric.Parse(reply);
    (void)electric.ParserRequestResult(reply);
    (void)electric.realResult(reply);
    const QXHisReadParser history;
    (void)history.Parse(reply);
    (void)history.ParseRealXml(reply);
    (void)history.ParseRealV1Xml(reply);
    (void)history.ParseHisMonthReadXml(reply);
    // The newer history reader gets the same bytes in both of its forms.
    const QXHisReadParserNew newer;
    (void)newer.Parse(reply);
    (void)newer.ParseV1(reply);
    return 0;
}
