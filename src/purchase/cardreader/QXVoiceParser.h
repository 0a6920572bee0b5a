#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// The card reader's frame and sound codec.
//
// Frames (DL/T 645 layout with the reader's own command bytes and no 33h offset):
//   preamble FE × 4 (read commands) or × 2 (write frames), 68, address 99 99 99 99 55 08,
//   68, control code, L, four command bytes, L − 4 data bytes, CS, 16.
//   CS is the sum modulo 256 of every byte from the first 68 through the last data byte.
// Read commands 0-11 (GetCommand) are fixed 20-byte frames; command 0 is the 1E "open a
// card read" frame at "44K" and the same as command 6 (money file) at "8K". Command 6 is
// also the sample-rate test command. Write frames (CreateSendData) carry the command
// bytes of a write type (GetCommandType): 0 FF CC EE 1F (write-data frame, control 1E),
// 1 FF 81 00 2D (parameter file), 2 FF 82 00 08 (money file), 3 FF 85 00 31 (return file),
// the last three with control 14.
// Card data travels as hex text: two upper-case digits a byte, no separators.
//
// Sound: `sampleRate` "44K" chooses the 44.1 kHz bi-phase code (QXSound44k), anything
// else the 8 kHz pulse-width code (QXSound8k). Images are 16-bit mono WAV.
//
// The only state is `sampleRate`. Every result is a fresh copy.
class QXVoiceParser {
public:
    static constexpr int kReadCommandCount = 12;
    static constexpr int kReadCommandBytes = 20;

    QString sampleRate() const { return sampleRate_; }
    void setSampleRate(const QString& rate) { sampleRate_ = rate; }
    bool is44k() const { return sampleRate_ == QLatin1String("44K"); }

    // --- frames ---
    // The 20 bytes of read command `number` (0-11); empty for any other number.
    QByteArray GetCommand(qint64 number) const;
    // The four command bytes of write type `index` (0-3); empty (nothing) for any other.
    static QByteArray GetCommandType(qint64 index);
    // The complete write frame around the data given as hex text (n + 18 bytes).
    static QByteArray CreateSendData(const QString& hexData, const QByteArray& commandType, quint8 control,
                                     bool hasMac);
    // Sum modulo 256 of the span + 1 bytes from `begin`; 0 for a negative span. Bytes
    // outside the data count as nothing.
    static quint8 CS(const QByteArray& bytes, qint32 begin, qint32 span);
    // The first reply frame of a demodulated stream whose checksum holds: its payload
    // (the L − 4 bytes after the command bytes) when L ≥ 5, else the whole frame from 68
    // to 16 (short acknowledgement and error frames). Empty when none is found.
    static QByteArray GetIllegalData(const QByteArray& stream);
    // Position of the first valid frame's first 68 in `stream`, or -1; its L in `length`.
    static int FindFrame(const QByteArray& stream, int* length);
    static QString hexRepresentationNSData(const QByteArray& bytes);
    // Hex text to bytes: blanks removed, each pair read as base 16 (a pair that is not
    // hex gives the value of its leading hex digit, or 0), a last odd character ignored.
    static QByteArray NSDataReprensentionHex(const QString& hex);

    // --- sound ---
    QByteArray GetSendVoiceByte(const QByteArray& bytes, int len) const;
    static QByteArray GetSendVoice44kByte(const QByteArray& bytes, int len);
    static QByteArray GetSendVoice8kByte(const QByteArray& bytes, int len);
    static QByteArray AddVoiceHeader(const QByteArray& samples, int sampleRate);
    // The reply in a recorded file (a WAV image), empty when no valid frame is in it.
    QByteArray PaserVoiceToData(const QByteArray& file) const;
    static QByteArray Paser44kVoiceToData(const QByteArray& file);
    static QByteArray Paser8kVoiceToData(const QByteArray& file);
    static std::vector<quint8> Create44kBooleanArray(const QByteArray& file);
    static std::vector<quint8> Create8kBooleanArray(const QByteArray& file);

private:
    QString sampleRate_ = QStringLiteral("8K"); // the rate a sample-rate test tries first
};
