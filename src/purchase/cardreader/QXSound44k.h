#pragma once
#include <QByteArray>
#include <vector>

// The 44.1 kHz bi-phase code of the card reader. A half-bit is 6 samples of one level;
// bit 1 is low then high, bit 0 high then low. Each byte goes out as a 9-half
// synchronisation mark, its 8 bits least significant first and five 1 bits; a stream
// opens with 200 bits of 1. The reader answers in the same code.
class QXSound44k {
public:
    static constexpr int kRate = 44100;
    static constexpr int kHalfBit = 6;
    static constexpr int kLeadInBits = 200;
    static constexpr int kSamplesPerByte = 210;

    // The sound image (header and samples) of `len` frame bytes.
    static QByteArray modulate(const char* bytes, int len);
    static void Add44kOne(QByteArray& image, bool isOne);
    static void Add44kSyn(QByteArray& image);

    // Receiver: the level of every half-bit found in a recorded file (true = positive).
    static std::vector<quint8> Create44kBooleanArray(const QByteArray& file);
    // Receiver: the bytes of the half-bit levels, before frame extraction.
    static QByteArray bytesOfLevels(const std::vector<quint8>& levels);
    static QByteArray demodulate(const QByteArray& file) { return bytesOfLevels(Create44kBooleanArray(file)); }

private:
    static int signalStart(const QByteArray& file);
    static void appendHalf(QByteArray& image, bool high);
};
