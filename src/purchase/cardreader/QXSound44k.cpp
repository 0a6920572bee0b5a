#include "QXSound44k.h"
#include "QXWaveFile.h"

namespace {
// Half-bit levels of the synchronisation mark (true = high).
constexpr bool kSyncHalves[9] = {false, true, true, true, false, false, false, true, false};

// Runs of one side shorter than this are spikes; longer than the last bound, gaps.
constexpr int kMinRun = 3, kOneHalfMax = 8, kTwoHalvesMax = 14, kMaxRun = 40, kLongRun = 15;

// Reading of the runs of samples on one side into half-bit levels: one level for a
// run of about one half-bit, two or three for longer ones, with two corrections for
// a long run that swallowed the edge of its neighbour. P1 and P2 are the last two
// kept run lengths; `appended` counts every level appended (removals do not lower it).
struct RunState {
    int p1 = 0, p2 = 0, appended = 0;
};

void push(std::vector<quint8>& out, RunState& st, bool side, int n) {
    for (int i = 0; i < n; ++i) out.push_back(side ? 1 : 0);
    st.appended += n;
}

void readRun(std::vector<quint8>& out, RunState& st, bool side, int r) {
    int counted = r;
    if (st.appended >= 2 && st.p1 >= kLongRun && st.p2 <= kTwoHalvesMax && r >= kMinRun && r <= kTwoHalvesMax
        && !out.empty())
        out.pop_back();
    if (r >= kMinRun && r <= kOneHalfMax) {
        push(out, st, side, 1);
    } else if (r > kOneHalfMax && r <= kTwoHalvesMax) {
        push(out, st, side, 2);
        if (st.p1 + r >= 31) {
            push(out, st, side, 1);
            counted = kLongRun;
        }
    } else if (r >= kLongRun && r <= kMaxRun) {
        if ((st.p1 == 13 || st.p1 == 14) && st.p1 + r >= 31) push(out, st, !side, 1);
        push(out, st, side, 3);
    }
    if (counted >= kMinRun && counted <= kMaxRun) {
        st.p2 = st.p1;
        st.p1 = counted;
    }
}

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
    RunState state;
    const char* d = file.constData();
    bool side = QXWaveFile::highByte(d, start) > 0;
    int run = 0;
    for (int pos = start; pos + 1 < n; pos += 2) {
        const bool positive = QXWaveFile::highByte(d, pos) > 0;
        if (positive != side) {
            readRun(levels, state, side, run);
            side = positive;
            run = 0;
        }
        ++run;
    }
    readRun(levels, state, side, run);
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
