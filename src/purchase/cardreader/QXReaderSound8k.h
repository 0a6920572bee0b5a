#pragma once
#include <QByteArray>

// The reader's side of the 8 kHz code, for the virtual reader: it hears the phone's
// stream (lead-in ending 0 0 0 1, then the frame bytes in order) and answers with ten
// lead-in pulses, a pause of 20 high samples, the frame in groups of four bytes each sent
// last byte first, and one closing pulse.
class QXReaderSound8k {
public:
    static constexpr int kLeadInPulses = 10;
    static constexpr int kPauseSamples = 20;

    // The bytes the phone sent in a sound image (filler bytes of the last group included).
    static QByteArray hear(const QByteArray& phoneImage);
    // The sound image of the reader's answer.
    static QByteArray answer(const QByteArray& frame);
};
