/*
 * Encodes frame bytes as 8 kHz pulse-width audio and decodes recordings back into bits and bytes.
 * modulate sizes the image and then writes silence, a ramp, the lead-in, the bytes padded with
 * kFiller to whole groups of four, and the mirrored tail. Create8kBooleanArray finds where the
 * signal starts, finds each pulse as a deep negative dip followed by a positive swing, and reads
 * the spacing between consecutive pulses as bits. bytesOfBits packs those bits most significant
 * first and puts each group of four back into frame order.
 */
#include "QXSound8k.h"
#include "QXWaveFile.h"

namespace {
constexpr int kPulseLow = -27;   // a pulse dips below this high byte
constexpr int kPulseHigh = 27;   // and is followed by a swing to this one
constexpr int kPauseSamples = 10; // more positive samples than this between pulses is a pause
constexpr int kMaxLeadInBits = 63;

int positiveBetween(const char* d, int from, int to) {
    int count = 0;
    for (int q = from; q < to; q += 2)
        if (QXWaveFile::highByte(d, q) > 0) ++count;
    return count;
}

// Reads the bit that ended at the pulse at m, given the previous pulse at m0.
void readBit(std::vector<quint8>& bits, const char* d, int m0, int m) {
    const int a = positiveBetween(d, m0, m);
    // A long positive stretch between pulses is a pause. If it comes mid-byte while at most 63
    // bits are held, the bits so far are dropped as noise, and decoding starts again from the next
    // pulses.
    if (a > kPauseSamples && bits.size() % 8 != 0 && bits.size() <= kMaxLeadInBits) bits.clear();
    // Positive-sample counts of 1-2 read as 1 and 3-6 as 0. The exception is a count of 3 with the
    // pulses exactly 8 bytes (4 samples) apart, which reads as 1. Any other count adds no bit.
    if (a == 1 || a == 2)
        bits.push_back(1);
    else if (a >= 3 && a <= 6)
        bits.push_back(a == 3 && m - m0 == 8 ? 1 : 0);
}
} // namespace

void QXSound8k::Add8kOne(QByteArray& image, bool isOne) {
    QXWaveFile::append(image, QXWaveFile::kLow, 2);
    QXWaveFile::append(image, QXWaveFile::kHigh, isOne ? 2 : 4);
}

void QXSound8k::Add8kSyn(QByteArray& image) { QXWaveFile::append(image, 0, kSynSamples); }

void QXSound8k::addBytes(QByteArray& image, const char* bytes, int len) {
    for (int k = 0; k < len; ++k)
        for (int j = 7; j >= 0; --j) Add8kOne(image, (quint8(bytes[k]) >> j) & 1);
}

QByteArray QXSound8k::modulate(const char* bytes, int len) {
    len = qMax(0, len);
    const int padded = (len + 3) / 4 * 4;
    // Add8kOne writes 4 or 6 samples, and the size allows 6 for each of the 66 lead-in and tail
    // bits and each padded data bit, plus 4 ramp samples. For example, len 5 pads to 8 bytes: 800
    // + 4 + 130 × 6 = 1584.
    QByteArray image = QXWaveFile::begin(kSilenceSamples + 4 + (66 + padded * 8) * 6);
    // 800 / 40 gives 20 zero blocks, which is the 0.1 s of silence at 8 kHz.
    for (int i = 0; i < kSilenceSamples / kSynSamples; ++i) Add8kSyn(image);
    for (qint16 ramp : {-2048, -4096, -6144, -8192}) QXWaveFile::append(image, ramp);
    for (int i = 0; i < 29; ++i) Add8kOne(image, true);
    for (int i = 0; i < 3; ++i) Add8kOne(image, false);
    Add8kOne(image, true);
    addBytes(image, bytes, len);
    // padded - len is 0 to 3 filler bytes; len 5 adds 3.
    const QByteArray filler(padded - len, kFiller);
    addBytes(image, filler.constData(), int(filler.size()));
    Add8kOne(image, true);
    for (int i = 0; i < 3; ++i) Add8kOne(image, false);
    for (int i = 0; i < 29; ++i) Add8kOne(image, true);
    QXWaveFile::finish(image, kRate);
    return image;
}

int QXSound8k::signalStart(const QByteArray& file) {
    const auto* d = reinterpret_cast<const quint8*>(file.constData());
    const qsizetype n = file.size();
    for (qsizetype i = 0; i + 54 < n; i += 2) {
        // a and b are the high bytes of two consecutive samples, read as unsigned.
        const quint8 a = d[i + QXWaveFile::kHeaderBytes + 1], b = d[i + QXWaveFile::kHeaderBytes + 3];
        if ((a >= 81 && b >= 31) || (a >= 31 && b >= 81)) return int(i) + QXWaveFile::kHeaderBytes;
    }
    // When no pair qualifies, scanning starts right after the header.
    return QXWaveFile::kHeaderBytes;
}

std::vector<quint8> QXSound8k::Create8kBooleanArray(const QByteArray& file) {
    std::vector<quint8> bits;
    const int n = int(file.size());
    const char* d = file.constData();
    bool havePrevious = false;
    int m0 = 0;
    int p = signalStart(file);
    while (p + 1 < n) {
        int lowest = QXWaveFile::highByte(d, p);
        // Samples whose high byte stays above -27 are skipped one sample (two bytes) at a time.
        if (lowest > kPulseLow) {
            p += 2;
            continue;
        }
        // The negative stretch: its minimum and where it ends (within five samples).
        int m = p, e = p;
        // Looks at most five samples ahead. m tracks the lowest sample and e the first
        // non-negative one; if none turns non-negative, e stays at p.
        for (int k = 1; k <= 5 && p + 2 * k + 1 < n; ++k) {
            const int q = p + 2 * k, v = QXWaveFile::highByte(d, q);
            if (v >= 0) {
                e = q;
                break;
            }
            if (v < lowest) {
                lowest = v;
                m = q;
            }
        }
        bool pulse = false;
        // A dip counts as a pulse only if a sample within five samples after e reaches 27.
        for (int q = e + 2; q <= e + 10 && q + 1 < n && !pulse; q += 2) pulse = QXWaveFile::highByte(d, q) >= kPulseHigh;
        if (pulse) {
            // The first pulse only sets m0; every later pulse closes the bit between it and the
            // previous pulse.
            if (havePrevious) readBit(bits, d, m0, m);
            havePrevious = true;
            m0 = m;
        }
        // Resumes after the dip's end when one was found, otherwise two samples past the minimum,
        // so the same dip is not read twice.
        p = m <= e ? e + 2 : m + 4;
    }
    return bits;
}

QByteArray QXSound8k::plainBytes(const std::vector<quint8>& bits, size_t from) {
    QByteArray out;
    if (from >= bits.size()) return out;
    // Leftover bits that do not fill a byte are dropped; 20 bits from 0 give two bytes.
    const size_t count = (bits.size() - from) / 8;
    out.resize(qsizetype(count));
    for (size_t k = 0; k < count; ++k) {
        quint8 v = 0;
        for (size_t j = 0; j < 8; ++j) v = quint8((v << 1) | bits[from + 8 * k + j]);
        out[qsizetype(k)] = char(v);
    }
    return out;
}

QByteArray QXSound8k::bytesOfBits(const std::vector<quint8>& bits) {
    const QByteArray plain = plainBytes(bits);
    const int count = int(plain.size());
    QByteArray out(count, '\0');
    for (int k = 0; k < count; ++k) {
        const int group = k / 4 * 4;
        // A last group of fewer than four bytes is reversed within itself.
        const int groupSize = qMin(4, count - group);
        // Plain bytes 0-3 land at 3, 2, 1, 0. With six bytes, bytes 4 and 5 land at 5 and 4.
        out[group + groupSize - 1 - k % 4] = plain[k];
    }
    return out;
}
