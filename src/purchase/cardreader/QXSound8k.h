#pragma once
#include <QByteArray>
#include <vector>

// The 8 kHz pulse-width code of the card reader. Every bit opens with a pulse of two
// low samples; two high samples follow for bit 1, four for bit 0. The phone sends
// 0.1 s of silence, a short ramp, a 33-bit lead-in (29 × 1, 3 × 0, 1), the frame bytes
// most significant bit first in whole groups of four bytes, and the mirrored tail.
// The reader answers each group of four bytes last byte first.
class QXSound8k {
public:
    static constexpr int kRate = 8000;
    static constexpr int kSilenceSamples = 800;
    static constexpr int kSynSamples = 40;
    // Byte that completes a last group of fewer than four frame bytes.
    static constexpr char kFiller = 0x00;

    static QByteArray modulate(const char* bytes, int len);
    static void Add8kOne(QByteArray& image, bool isOne);
    static void Add8kSyn(QByteArray& image);
    // The bits of `bytes`, most significant first, as Add8kOne calls.
    static void addBytes(QByteArray& image, const char* bytes, int len);

    // Receiver: one value per bit found between the pulses of a recorded file.
    static std::vector<quint8> Create8kBooleanArray(const QByteArray& file);
    // Receiver: bytes of the bits, each group of four put back in frame order.
    static QByteArray bytesOfBits(const std::vector<quint8>& bits);
    static QByteArray demodulate(const QByteArray& file) { return bytesOfBits(Create8kBooleanArray(file)); }
    // The bytes of the bits as they came, most significant bit first, no reordering.
    static QByteArray plainBytes(const std::vector<quint8>& bits, size_t from = 0);

private:
    static int signalStart(const QByteArray& file);
};
