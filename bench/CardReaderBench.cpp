/*
 * Times the voice-channel codec in both directions at two sample rates. demodulate builds one
 * noisy recording of a card's answer and then times only the decoding of that recording. modulate
 * builds one send frame and times only turning it into sound. The four registered benchmarks pair
 * each direction with the "44K" or "8K" rate string.
 */
#include <benchmark/benchmark.h>
#include "QXVirtualCard.h"
#include "QXVirtualCardReader.h"
#include "QXVoiceParser.h"

// Targets: a 1.9 s recording decodes in 2 ms at 44.1 kHz and 0.5 ms at 8 kHz; a 63-byte
// write frame becomes sound in 0.2 ms.
namespace {
// A 1.9 s recording holding the reader's answer to a 158-byte read, with white noise.
QByteArray recording(const char* rate) {
    QXVoiceParser parser;
    // The rate is set before anything else so that is44k() picks the modulator and the recording
    // rate that match this parser.
    parser.setSampleRate(rate);
    QXVirtualCardReader reader;
    reader.options().noiseLevel = 1500;
    reader.options().randomOffset = true;
    const QByteArray command = parser.GetCommand(3);
    const QByteArray answer = reader.card().reply(0x11, command.mid(14, 4), {});
    const QByteArray image = parser.is44k() ? QXVoiceParser::GetSendVoice44kByte(answer, int(answer.size()))
                                            : QXVoiceParser::GetSendVoice8kByte(answer, int(answer.size()));
    // The recording's sample rate follows the same is44k() test as the image, so decoder and
    // recording agree.
    return reader.recording(image, parser.is44k() ? 44100 : 8000, 1.9);
}

void demodulate(benchmark::State& state, const char* rate) {
    QXVoiceParser parser;
    parser.setSampleRate(rate);
    // The recording is built before the loop, so its noise and modulation cost stay out of the
    // timing.
    const QByteArray file = recording(rate);
    // DoNotOptimize keeps the decoded result, so the call cannot be dropped as unused.
    for (auto _ : state) benchmark::DoNotOptimize(parser.PaserVoiceToData(file));
    // Throughput is counted in recording bytes per second.
    state.SetBytesProcessed(state.iterations() * file.size());
}

void modulate(benchmark::State& state, const char* rate) {
    QXVoiceParser parser;
    parser.setSampleRate(rate);
    const QByteArray frame =
        QXVoiceParser::CreateSendData(QString("A5").repeated(45), QXVoiceParser::GetCommandType(1), 0x14, false);
    // The frame is made once, outside the loop, so only GetSendVoiceByte is timed; the rate set
    // above is the only difference between the two modulate runs.
    for (auto _ : state) benchmark::DoNotOptimize(parser.GetSendVoiceByte(frame, int(frame.size())));
}
} // namespace

static void BM_Demodulate44kRecording(benchmark::State& state) { demodulate(state, "44K"); }
BENCHMARK(BM_Demodulate44kRecording)->Unit(benchmark::kMicrosecond);
static void BM_Demodulate8kRecording(benchmark::State& state) { demodulate(state, "8K"); }
BENCHMARK(BM_Demodulate8kRecording)->Unit(benchmark::kMicrosecond);
static void BM_Modulate63ByteFrame44k(benchmark::State& state) { modulate(state, "44K"); }
BENCHMARK(BM_Modulate63ByteFrame44k)->Unit(benchmark::kMicrosecond);
static void BM_Modulate63ByteFrame8k(benchmark::State& state) { modulate(state, "8K"); }
BENCHMARK(BM_Modulate63ByteFrame8k)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
