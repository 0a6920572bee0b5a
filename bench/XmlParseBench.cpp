/*
 * Measures the XML reader on a generated customer-numbers reply, in two ways. The first times
 * parsing alone and reports it as byte throughput. The second times parsing plus reading seven
 * text fields from every customer element. Input is built once per benchmark, outside the timed
 * loop.
 */
#include <benchmark/benchmark.h>
#include "QXXmlDocument.h"

namespace {
// A bound-numbers reply with 100 customer elements, as the personal service sends it.
QByteArray replyWith(int count) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><result>succeed</result><consnos>";
    for (int i = 0; i < count; ++i) {
        // The base 101000000 keeps every number nine digits long for these counts, so each element
        // has the same size; for example, i = 5 gives consno "0101000005".
        const QByteArray n = QByteArray::number(101000000 + i);
        xml += "<cons><consno>0" + n + "</consno><consname>客户" + n + "</consname><address>某区某路" + n +
               "号</address><orgno>99420</orgno><kgorgno>9942001</kgorgno><prepaymode>01</prepaymode>"
               "<request_status>support</request_status></cons>";
    }
    return xml + "</consnos></response>";
}
}

static void BM_ParseReply(benchmark::State& state) {
    const QByteArray bytes = replyWith(100);
    for (auto _ : state) {
        const QXXmlDocument doc = QXXmlDocument::parse(bytes);
        benchmark::DoNotOptimize(doc.isValid());
    }
    // The byte count is iterations times the whole input size, so the result reads as parse
    // throughput.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseReply);

static void BM_ParseAndReadReply(benchmark::State& state) {
    const QByteArray bytes = replyWith(100);
    for (auto _ : state) {
        const QXXmlDocument doc = QXXmlDocument::parse(bytes);
        int fields = 0;
        // The wildcard selects every child of consnos, 100 here. With all seven fields present,
        // fields ends at 700 on each iteration.
        for (const QXXmlElement& cons : doc.select("/response/consnos/*")) {
            for (const char* name : {"consno", "consname", "address", "orgno", "kgorgno", "prepaymode", "request_status"})
                fields += cons.textAt(QLatin1String(name)).has_value();
        }
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ParseAndReadReply);

BENCHMARK_MAIN();
