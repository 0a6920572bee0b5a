/*
 * Converts between sound images and bytes for the virtual reader's side of the 8 kHz code.
 */
#include "QXReaderSound8k.h"
#include "QXSound8k.h"
#include "QXWaveFile.h"

QByteArray QXReaderSound8k::hear(const QByteArray& phoneImage) {
    const std::vector<quint8> bits = QXSound8k::Create8kBooleanArray(phoneImage);
    // Returns the bytes that follow the first 1 0 0 0 1 in the bits; when there is no such run,
    // the result is empty.
    for (size_t k = 4; k < bits.size(); ++k) {
        if (bits[k - 4] == 1 && bits[k - 3] == 0 && bits[k - 2] == 0 && bits[k - 1] == 0 && bits[k] == 1)
            return QXSound8k::plainBytes(bits, k + 1);
    }
    return {};
}

QByteArray QXReaderSound8k::answer(const QByteArray& frame) {
    QByteArray padded = frame;
    while (padded.size() % 4) padded.append(QXSound8k::kFiller);
    // Example: a 5-byte frame pads to 8 bytes, so the count is 10*4 + 20 + 8*48 + 4 = 448.
    QByteArray image = QXWaveFile::begin(kLeadInPulses * 4 + kPauseSamples + int(padded.size()) * 48 + 4);
    for (int i = 0; i < kLeadInPulses; ++i) QXSound8k::Add8kOne(image, true);
    QXWaveFile::append(image, QXWaveFile::kHigh, kPauseSamples);
    for (qsizetype g = 0; g < padded.size(); g += 4) {
        // Bytes A B C D E plus three fillers go out as D C B A, then the three fillers and E.
        for (int k = 3; k >= 0; --k) QXSound8k::addBytes(image, padded.constData() + g + k, 1);
    }
    QXSound8k::Add8kOne(image, true); // the closing pulse ends the last bit
    QXWaveFile::finish(image, QXSound8k::kRate);
    return image;
}
