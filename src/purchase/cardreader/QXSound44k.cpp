#include "QXSound44k.h"
#include "QXWaveFile.h"

namespace {
// Half-bit levels of the synchronisation mark (true = high).
constexpr bool kSyncHalves[9] = {false, true, true, true, false, false, false, true, false};

// Runs of one side shorter than this are spikes; longer than the last bound, gaps.
constexpr int kMinRun = 3, kOneHalfMax = 8, kTwoHalvesMax = 14, kMaxRun = 40, kLongRun = 15;

// Reading of the runs of samples on one side into half-bit levels: one level for a
// run of about one half-bit, two or three for longer ones, with two corrections for
// a long run that swallowed the edge of its neighbour.
class LevelReader {
public:
    explicit LevelReader(std::vector<quint8>& out) : out_(out) {}
    void run(bool side, int r) {
        int counted = r;
        if (appended_ >= 2 && p1_ >= kLongRun && p2_ <= kTwoHalvesMax && r >= kMinRun && r <= kTwoHalvesMax
            && !out_.empty())
            out_.pop_back();
        if (r >= kMinRun && r <= kOneHalfMax) {
            push(side, 1);
        } else if (r > kOneHalfMax && r <= kTwoHalvesMax) {
            push(side, 2);
            if (p1_ + r >= 31) {
                push(side, 1);
                counted = kLongRun;
            }
        } else if (r >= kLongRun && r <= kMaxRun) {
            if ((p1_ == 13 || p1_ == 14) && p1_ + r >= 31) push(!side, 1);
            push(side, 3);
        }
        if (counted >= kMinRun && counted <= kMaxRun) {
            p2_ = p1_;
            p1_ = counted;
        }
    }

private:
    void push(bool side, int n) {
        for (int i = 0; i < n; ++i) out_.push_back(side ? 1 : 0);
        appended_ += n;
    }
    std::vector<quint8>& out_;
    int p1_ = 0, p2_ = 0, appended_ = 0;
};

bool isMark(const quint8* e, bool inverted) {
    const quint8 a = inverted ? 0 : 1;
    return e[0] == a && e[1] == a && e[2] == a && e[3] != a && e[4] != a && e[5] != a;
}

quint8 byteAt(const quint8* e, bool inverted) {
    quint8 value = 0;
    for (int j = 0; j < 8; ++j) {
        const bool first = e[8 + 2 * j], second = e[9 + 2 * j];
        const bool one = inverted ? (first && !second) : (!first && second);
        if (one) value |= quint8(1u << j);
    }
    return value;
}
} // namespace

void QXSound44k::appendHalf(QByteArray& image, bool high) {
    QXWaveFile::append(image, high ? QXWaveFile::kHigh : QXWaveFile::kLow, kHalfBit);
}

void QXSound44k::Add44kOne(QByteArray& image, bool isOne) {
    appendHalf(image, !isOne);
    appendHalf(image, isOne);
}

void QXSound44k::Add44kSyn(QByteArray& image) {
    for (bool high : kSyncHalves) appendHalf(image, high);
}

QByteArray QXSound44k::modulate(const char* bytes, int len) {
    len = qMax(0, len);
    QByteArray image = QXWaveFile::begin(kLeadInBits * 2 * kHalfBit + len * kSamplesPerByte);
    for (int i = 0; i < kLeadInBits; ++i) Add44kOne(image, true);
    for (int k = 0; k < len; ++k) {
        Add44kSyn(image);
        const auto b = quint8(bytes[k]);
        for (int j = 0; j < 8; ++j) Add44kOne(image, (b >> j) & 1);
        for (int j = 0; j < 5; ++j) Add44kOne(image, true);
    }
    QXWaveFile::finish(image, kRate);
    return image;
}

int QXSound44k::signalStart(const QByteArray& file) {
    const auto* d = reinterpret_cast<const quint8*>(file.constData());
    const qsizetype n = file.size();
    for (qsizetype i = 0; i + 54 < n; i += 2) {
        const quint8* s = d + i + QXWaveFile::kHeaderBytes + 1; // high byte of the first sample
        if (s[0] >= 21 && s[2] >= 21 && s[4] >= 21 && s[6] >= 21) return int(i) + QXWaveFile::kHeaderBytes;
    }
    return QXWaveFile::kHeaderBytes;
}

std::vector<quint8> QXSound44k::Create44kBooleanArray(const QByteArray& file) {
    std::vector<quint8> levels;
    const int n = int(file.size());
    const int start = signalStart(file);
    if (start + 1 >= n) return levels;
    levels.reserve(size_t(n / (2 * kHalfBit)) + 8);
    LevelReader reader(levels);
    const char* d = file.constData();
    bool side = QXWaveFile::highByte(d, start) > 0;
    int run = 0;
    for (int pos = start; pos + 1 < n; pos += 2) {
        const bool positive = QXWaveFile::highByte(d, pos) > 0;
        if (positive != side) {
            reader.run(side, run);
            side = positive;
            run = 0;
        }
        ++run;
    }
    reader.run(side, run);
    return levels;
}

QByteArray QXSound44k::bytesOfLevels(const std::vector<quint8>& levels) {
    QByteArray out;
    const size_t n = levels.size();
    const quint8* e = levels.data();
    size_t i = 0;
    while (i + 30 < n) {
        if (isMark(e + i, false)) {
            out.append(char(byteAt(e + i, false)));
            i += 25;
        } else if (isMark(e + i, true)) {
            out.append(char(byteAt(e + i, true)));
            i += 25;
        } else {
            ++i;
        }
    }
    return out;
}
