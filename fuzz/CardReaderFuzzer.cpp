// The card reader's sound link and card: the phone's 8 kHz and 44.1 kHz demodulators, the
// reader's own, frame finding in a received stream, wave-file fields, and the card's
// answers to commands on its files. The first byte picks the road.
#include "FuzzInput.h"
#include "QXReaderSound8k.h"
#include "QXVirtualCard.h"
#include "QXVoiceParser.h"
#include "QXWaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray input = fuzzBytes(data + 1, size - 1);
    switch (data[0] % 6) {
    case 0: (void)QXVoiceParser::Paser8kVoiceToData(input); break;
    case 1: (void)QXVoiceParser::Paser44kVoiceToData(input); break;
    case 2: (void)QXReaderSound8k::hear(input); break;
    case 3: {
        int length = 0;
        (void)QXVoiceParser::FindFrame(input, &length);
        (void)QXVoiceParser::GetIllegalData(input);
        break;
    }
    case 4:
        (void)QXWaveFile::sampleRate(input);
        (void)QXWaveFile::sampleCount(input);
        (void)QXWaveFile::seconds(input);
        break;
    default: {
        if (input.size() < 3) break;
        QXVirtualCard card;
        card.setFile(quint8(input[1]) % 8, input.mid(3));
        (void)card.reply(quint8(input[0]), input.mid(1, 2), input.mid(3));
        break;
    }
    }
    return 0;
}
