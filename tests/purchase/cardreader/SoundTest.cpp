#include <QDir>
#include <QtEndian>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "QXReaderSound8k.h"
#include "QXSound44k.h"
#include "QXSound8k.h"
#include "QXVoiceParser.h"
#include "QXWaveFile.h"
#include "SoxTool.h"

namespace {
const QByteArray kRead6 = QByteArray::fromHex("FEFEFEFE68999999995508681104FF8200082F16");
const QByteArray kMoney = QByteArray::fromHex("0000138800000003");

QXVoiceParser parserAt(const char* rate) {
    QXVoiceParser p;
    p.setSampleRate(rate);
    return p;
}

// The image with every sample replaced by f(sample).
template <class F> QByteArray mapSamples(const QByteArray& image, F f) {
    QByteArray out = image;
    for (int k = 0; k < QXWaveFile::sampleCount(image); ++k) {
        const int pos = QXWaveFile::kHeaderBytes + 2 * k;
        QXWaveFile::setSampleAt(out, pos, f(QXWaveFile::sampleAt(image, pos), k));
    }
    return out;
}

// The image between `before` and `after` samples of low-level noise (|v| < 256).
QByteArray withQuietNoise(const QByteArray& image, int before, int after) {
    QByteArray out = QXWaveFile::begin(before + after + QXWaveFile::sampleCount(image));
    for (int k = 0; k < before; ++k) QXWaveFile::append(out, qint16((k * 37) % 255 - 127));
    out.append(image.mid(QXWaveFile::kHeaderBytes));
    for (int k = 0; k < after; ++k) QXWaveFile::append(out, qint16((k * 53) % 255 - 127));
    QXWaveFile::finish(out, QXWaveFile::sampleRate(image));
    return out;
}
} // namespace

TEST(CardReaderSound, ImageHeaderAndLengths) {
    const QByteArray image = parserAt("44K").GetSendVoiceByte(kRead6, 20);
    EXPECT_EQ(image.size(), 13244);
    EXPECT_EQ(QXWaveFile::sampleCount(image), 2400 + 20 * 210);
    EXPECT_EQ(image.left(4), "RIFF");
    EXPECT_EQ(qFromLittleEndian<quint32>(image.constData() + 4), 13236u);
    EXPECT_EQ(image.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<quint32>(image.constData() + 24), 44100u);
    EXPECT_EQ(qFromLittleEndian<quint32>(image.constData() + 28), 88200u);
    EXPECT_EQ(qFromLittleEndian<quint16>(image.constData() + 34), 16);
    EXPECT_EQ(qFromLittleEndian<quint32>(image.constData() + 40), 13200u);
    EXPECT_EQ(QXWaveFile::sampleRate(parserAt("8K").GetSendVoiceByte(kRead6, 20)), 8000);
    // Any rate text but "44K" is the 8 kHz code.
    EXPECT_EQ(QXWaveFile::sampleRate(parserAt("").GetSendVoiceByte(kRead6, 20)), 8000);
    // The header builder puts exactly the 44 bytes in front.
    EXPECT_EQ(QXVoiceParser::AddVoiceHeader("abcd", 8000), QXWaveFile::header(4, 8000) + "abcd");
}

TEST(CardReaderSound, BothModulatorsMatchTheFixturesSampleForSample) {
    // The fixtures were written from the codes by an independent script (fixtures/make-fixtures.py).
    EXPECT_EQ(QXVoiceParser::GetSendVoice44kByte(kRead6, 20), SoxTool::readFile(SoxTool::fixture("read6-44k.wav")));
    EXPECT_EQ(QXVoiceParser::GetSendVoice8kByte(kRead6, 20), SoxTool::readFile(SoxTool::fixture("read6-8k.wav")));
}

TEST(CardReaderSound, EightKilohertzStreamCarriesExactlyTheFrameBits) {
    const QByteArray image = QXVoiceParser::GetSendVoice8kByte(kRead6, 20);
    // 0.1 s of silence, then the ramp.
    for (int k = 0; k < 800; ++k) ASSERT_EQ(QXWaveFile::sampleAt(image, 44 + 2 * k), 0) << k;
    EXPECT_EQ(QXWaveFile::sampleAt(image, 44 + 1600), -2048);
    EXPECT_EQ(QXWaveFile::sampleAt(image, 44 + 1606), -8192);
    // Between the 33-bit lead-in and the 33-bit tail lie 20 × 8 data bits: count the pulses.
    int pulses = 0;
    for (int k = 804; k < QXWaveFile::sampleCount(image); ++k) {
        const bool low = QXWaveFile::sampleAt(image, 44 + 2 * k) == QXWaveFile::kLow;
        const bool wasLow = QXWaveFile::sampleAt(image, 44 + 2 * (k - 1)) == QXWaveFile::kLow;
        if (low && !wasLow) ++pulses;
    }
    EXPECT_EQ(pulses, 33 + 160 + 33);
    // A frame of 21 bytes goes out as 24, the filler bytes being 00.
    const QByteArray odd = QXVoiceParser::GetSendVoice8kByte(kRead6 + QByteArray(1, char(0xFF)), 21);
    const QByteArray padded = QXVoiceParser::GetSendVoice8kByte(kRead6 + QByteArray::fromHex("FF000000"), 24);
    EXPECT_EQ(odd, padded);
}

TEST(CardReaderSound, FortyFourKilohertzReceiverGivesBackTheFrame) {
    const QByteArray image = QXVoiceParser::GetSendVoice44kByte(kRead6, 20);
    const auto negated = [](int v, int) { return -double(v); };
    struct Row {
        const char* what;
        QByteArray file;
    } rows[] = {
        {"as played", image},
        {"every sample negated", mapSamples(image, negated)},
        {"low-level noise before and after", withQuietNoise(image, 3000, 2000)},
        {"negated, in noise", withQuietNoise(mapSamples(image, negated), 1234, 777)},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(QXSound44k::demodulate(row.file), kRead6) << row.what;
        // A read command has L 4: the extraction gives its 16 bytes from the first 68.
        EXPECT_EQ(QXVoiceParser::Paser44kVoiceToData(row.file), kRead6.mid(4)) << row.what;
    }
    // One level per half-bit: the lead-in alone is 400 halves long.
    EXPECT_GE(QXVoiceParser::Create44kBooleanArray(image).size(), size_t(400 + 20 * 35 - 2));
}

TEST(CardReaderSound, FortyFourKilohertzRunsToHalfBitLevels) {
    // Runs of samples, alternating high and low from a high one, and the levels read.
    struct Row {
        const char* what;
        std::vector<int> runs;
        std::vector<quint8> levels;
    } rows[] = {
        {"one, two and three halves", {6, 12, 18, 18, 6}, {1, 0, 0, 1, 1, 1, 0, 0, 0, 1}},
        {"a short run after a long one after a short one drops a level", {6, 6, 18, 12, 6}, {1, 0, 1, 1, 0, 0, 1}},
        {"two halves after a long run make three", {6, 20, 12, 6}, {1, 0, 0, 1, 1, 1, 0}},
        {"a long run after 13 samples opens with the other side", {6, 13, 18, 6}, {1, 0, 0, 0, 1, 1, 0}},
        {"spikes and gaps add nothing", {6, 2, 6, 50, 6}, {1, 1, 1}},
    };
    for (const auto& row : rows) {
        QByteArray file = QXWaveFile::begin(256);
        bool high = true;
        for (int run : row.runs) {
            QXWaveFile::append(file, high ? QXWaveFile::kHigh : QXWaveFile::kLow, run);
            high = !high;
        }
        QXWaveFile::finish(file, 44100);
        EXPECT_EQ(QXVoiceParser::Create44kBooleanArray(file), row.levels) << row.what;
    }
}

TEST(CardReaderSound, EightKilohertzReceiverReordersTheReadersGroups) {
    // 10 pulses of bit 1, a pause of 20 high samples, each group of four bytes last byte
    // first, most significant bit first, one closing pulse.
    const QByteArray reply = QByteArray::fromHex("FEFE689999999955086891 0C FF820008") + kMoney;
    QByteArray frame = reply;
    frame.append(char(QXVoiceParser::CS(frame, 2, int(frame.size()) - 3)));
    frame.append(char(0x16));
    ASSERT_EQ(frame.size(), 26); // sent as 28 bytes, the last group completed with 00 00
    const QByteArray recording = QXReaderSound8k::answer(frame);
    EXPECT_EQ(QXSound8k::demodulate(recording), frame + QByteArray(2, '\0'));
    EXPECT_EQ(QXVoiceParser::Paser8kVoiceToData(recording), kMoney);
    // The lead-in pulses are dropped: nothing but the frame's bits remain.
    EXPECT_EQ(QXVoiceParser::Create8kBooleanArray(recording).size(), size_t(28 * 8));
    // The phone's own stream read by the reader's side.
    EXPECT_EQ(QXReaderSound8k::hear(QXVoiceParser::GetSendVoice8kByte(kRead6, 20)).left(20), kRead6);
}

TEST(CardReaderSound, EightKilohertzBitWidths) {
    // Bits from pulse distances: 1-2 positive samples give 1, 3 gives 1 only 4 samples
    // after the previous pulse, 3-6 otherwise give 0.
    QByteArray image = QXWaveFile::begin(64);
    const auto pulse = [&](int highs) {
        QXWaveFile::append(image, QXWaveFile::kLow, 2);
        QXWaveFile::append(image, QXWaveFile::kHigh, highs);
    };
    pulse(2); // first pulse: no bit
    pulse(1); // A = 2 -> 1
    pulse(2); // A = 1 -> 1
    pulse(4); // A = 2 -> 1
    pulse(6); // A = 4 -> 0
    QXWaveFile::append(image, QXWaveFile::kLow, 1);
    QXWaveFile::append(image, QXWaveFile::kHigh, 3); // A = 6 -> 0, and this one 4 samples wide
    pulse(3); // A = 3, m - m0 = 4 samples -> 1
    pulse(3); // A = 3, 5 samples apart -> 0
    pulse(2); // A = 3, 5 samples apart -> 0; the last pulse has no bit of its own
    QXWaveFile::finish(image, 8000);
    const std::vector<quint8> expected{1, 1, 1, 0, 0, 1, 0, 0};
    EXPECT_EQ(QXSound8k::Create8kBooleanArray(image), expected);
}

TEST(CardReaderSound, SilenceShortFilesAndLastGroups) {
    const QByteArray silence = QXWaveFile::header(2 * 8000, 8000) + QByteArray(2 * 8000, '\0');
    EXPECT_TRUE(QXVoiceParser::Paser8kVoiceToData(silence).isEmpty());
    EXPECT_TRUE(QXVoiceParser::Paser44kVoiceToData(silence).isEmpty());
    // Files shorter than 55 bytes, or with no samples at all, yield nothing.
    for (int size : {0, 10, 44, 45, 54}) {
        const QByteArray file(size, char(0x80));
        EXPECT_TRUE(QXVoiceParser::Paser8kVoiceToData(file).isEmpty()) << size;
        EXPECT_TRUE(QXVoiceParser::Paser44kVoiceToData(file).isEmpty()) << size;
    }
    // A last group of fewer than four bytes is reversed within itself.
    std::vector<quint8> bits;
    for (quint8 b : {0x01, 0x02, 0x03, 0x04, 0x05, 0x06})
        for (int j = 7; j >= 0; --j) bits.push_back((b >> j) & 1);
    EXPECT_EQ(QXSound8k::bytesOfBits(bits), QByteArray::fromHex("040302010605"));
}

TEST(CardReaderSound, ReaderAnswersMadeWithSoxDecode) {
    // Reader answers to read command 6 written by the independent script, padded and
    // mixed with white noise by sox; one of them inverted by sox.
    EXPECT_EQ(QXVoiceParser::Paser44kVoiceToData(SoxTool::readFile(SoxTool::fixture("answer44k-noise.wav"))), kMoney);
    EXPECT_EQ(QXVoiceParser::Paser44kVoiceToData(SoxTool::readFile(SoxTool::fixture("answer44k-inverted.wav"))), kMoney);
    EXPECT_EQ(QXVoiceParser::Paser8kVoiceToData(SoxTool::readFile(SoxTool::fixture("answer8k-noise.wav"))), kMoney);
    // Each code is read only by its own receiver.
    EXPECT_TRUE(QXVoiceParser::Paser8kVoiceToData(SoxTool::readFile(SoxTool::fixture("answer44k-noise.wav"))).isEmpty());
    EXPECT_TRUE(QXVoiceParser::Paser44kVoiceToData(SoxTool::readFile(SoxTool::fixture("answer8k-noise.wav"))).isEmpty());
}

class CardReaderSox : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SoxTool::available()) GTEST_SKIP() << "sox is not installed";
        ASSERT_TRUE(dir_.isValid());
    }
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QString write(const QString& name, const QByteArray& image) {
        EXPECT_TRUE(SoxTool::writeFile(path(name), image));
        return path(name);
    }
    // sox INPUTS OUT EFFECTS; the output's path.
    QString sox(const QStringList& inputs, const QString& out, const QStringList& effects = {}) {
        const QStringList args = inputs + QStringList{path(out)} + effects;
        EXPECT_FALSE(SoxTool::run("sox", args).isNull()) << args.join(' ').toStdString();
        return path(out);
    }
    QString whiteNoise(int rate, const char* seconds, const char* level) {
        return sox({"-n", "-r", QString::number(rate), "-c", "1", "-b", "16"}, QString("white%1.wav").arg(rate),
                   {"synth", seconds, "whitenoise", "vol", level});
    }
    static QByteArray read(const QString& file) { return SoxTool::readFile(file); }
    QTemporaryDir dir_;
};

TEST_F(CardReaderSox, ImagesAsSoxSeesThem) {
    const QString fast = write("fast.wav", QXVoiceParser::GetSendVoice44kByte(kRead6, 20));
    EXPECT_EQ(SoxTool::info(fast, "-r"), "44100");
    EXPECT_EQ(SoxTool::info(fast, "-c"), "1");
    EXPECT_EQ(SoxTool::info(fast, "-b"), "16");
    EXPECT_EQ(SoxTool::info(fast, "-s"), "6600");
    EXPECT_DOUBLE_EQ(SoxTool::stat(fast, "Min level"), -1.0);
    EXPECT_NEAR(SoxTool::stat(fast, "Max level"), 32512.0 / 32768.0, 1e-6);

    const QString slow = write("slow.wav", QXVoiceParser::GetSendVoice8kByte(kRead6, 20));
    EXPECT_EQ(SoxTool::info(slow, "-r"), "8000");
    EXPECT_EQ(SoxTool::info(slow, "-c"), "1");
    EXPECT_EQ(SoxTool::info(slow, "-s"), QString::number(QXWaveFile::sampleCount(read(slow))));
    EXPECT_DOUBLE_EQ(SoxTool::stat(slow, "Min level"), -1.0);
    EXPECT_NEAR(SoxTool::stat(slow, "Max level"), 32512.0 / 32768.0, 1e-6);
}

TEST_F(CardReaderSox, FortyFourKilohertzImagesThroughSox) {
    const QString image = write("read6.wav", QXVoiceParser::GetSendVoice44kByte(kRead6, 20));
    const QString noise = whiteNoise(44100, "0.6", "0.05");
    const QString up = sox({image}, "up.wav", {"rate", "48000"});
    struct Row {
        const char* what;
        QString file;
    } rows[] = {
        {"inverted", sox({image}, "inverted.wav", {"vol", "-1"})},
        {"padded with silence", sox({image}, "padded.wav", {"pad", "0.3", "0.5"})},
        {"white noise mixed in", sox({"-m", image, noise}, "mixed.wav")},
        {"to 48 kHz and back", sox({up}, "back.wav", {"rate", "44100"})},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(QXVoiceParser::Paser44kVoiceToData(read(row.file)), kRead6.mid(4)) << row.what;
    }
    // The 8 kHz code brought to 44.1 kHz is no 44.1 kHz code.
    const QString slow = write("slow.wav", QXVoiceParser::GetSendVoice8kByte(kRead6, 20));
    EXPECT_TRUE(QXVoiceParser::Paser44kVoiceToData(read(sox({slow}, "slowup.wav", {"rate", "44100"}))).isEmpty());
}

TEST_F(CardReaderSox, EightKilohertzAnswersThroughSox) {
    QByteArray frame = QByteArray::fromHex("FEFE6899999999550868910CFF820008") + kMoney;
    frame.append(char(QXVoiceParser::CS(frame, 2, int(frame.size()) - 3)));
    frame.append(char(0x16));
    const QString answer = write("answer.wav", QXReaderSound8k::answer(frame));
    const QString noise = whiteNoise(8000, "0.5", "0.05");
    struct Row {
        const char* what;
        QString file;
    } rows[] = {
        {"padded with silence", sox({answer}, "padded.wav", {"pad", "0.2", "0.3"})},
        {"white noise mixed in", sox({"-m", answer, noise}, "mixed.wav")},
        {"quieter", sox({answer}, "quiet.wav", {"vol", "0.4"})},
    };
    for (const auto& row : rows) EXPECT_EQ(QXVoiceParser::Paser8kVoiceToData(read(row.file)), kMoney) << row.what;
    // Too faint for the pulse thresholds: nothing.
    EXPECT_TRUE(QXVoiceParser::Paser8kVoiceToData(read(sox({answer}, "faint.wav", {"vol", "0.1"}))).isEmpty());
}
