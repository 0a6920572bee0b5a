/*
 * Builds reader frames, checks them by byte-sum checksum and converts them to and from sound.
 * Outgoing frames from GetCommand or CreateSendData go through GetSendVoiceByte to a modulated
 * image. Recordings come back through PaserVoiceToData, which demodulates at the current rate, and
 * FindFrame and GetIllegalData then pick out the first frame whose checksum holds. The rate text
 * chooses both the sound path and what read command 0 sends.
 */
#include "QXVoiceParser.h"
#include <QDebug>
#include "QXSound44k.h"
#include "QXSound8k.h"
#include "QXWaveFile.h"

namespace {
constexpr quint8 kStart = 0x68, kEnd = 0x16, kPreamble = 0xFE;
constexpr quint8 kAddress[6] = {0x99, 0x99, 0x99, 0x99, 0x55, 0x08};

// Control code and command bytes of one read command; frameHead supplies the rest.
struct ReadCommand {
    quint8 control;
    quint8 bytes[4];
};
// Read commands 0-11 (0 is the 44.1 kHz variant; at 8 kHz command 0 is command 6).
constexpr ReadCommand kReadCommands[QXVoiceParser::kReadCommandCount] = {
    {0x1E, {0xFF, 0xCC, 0xEE, 0x00}}, {0x11, {0xFF, 0x81, 0x00, 0x2D}}, {0x11, {0xFF, 0x83, 0x00, 0x7E}},
    {0x11, {0xFF, 0x84, 0x00, 0x9E}}, {0x11, {0xFF, 0xFE, 0x00, 0x4E}}, {0x11, {0xFF, 0xFE, 0x00, 0x4F}},
    {0x11, {0xFF, 0x82, 0x00, 0x08}}, {0x11, {0xFF, 0x85, 0x00, 0x31}}, {0x11, {0xFF, 0xFE, 0x00, 0x88}},
    {0x11, {0xFF, 0xFE, 0x00, 0x8F}}, {0x11, {0xFF, 0x83, 0x7E, 0x44}}, {0x11, {0xFF, 0x84, 0x9E, 0x64}},
};
constexpr quint8 kWriteTypes[4][4] = {
    {0xFF, 0xCC, 0xEE, 0x1F}, {0xFF, 0x81, 0x00, 0x2D}, {0xFF, 0x82, 0x00, 0x08}, {0xFF, 0x85, 0x00, 0x31}};

// Frame bytes from the first 68 up to and including L, for `preamble` FE bytes.
QByteArray frameHead(int preamble, quint8 control, quint8 length) {
    // With p preamble bytes the result is p + 10 bytes long, and the first 68 sits at index p.
    QByteArray f(preamble, char(kPreamble));
    f.append(char(kStart));
    f.append(reinterpret_cast<const char*>(kAddress), 6);
    f.append(char(kStart));
    f.append(char(control));
    f.append(char(length));
    return f;
}

// -1 marks a non-hex character; NSDataReprensentionHex decides what such a pair yields.
int hexDigit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}
} // namespace

QByteArray QXVoiceParser::GetCommand(qint64 number) const {
    if (number < 0 || number >= kReadCommandCount) return {};
    if (number == 0 && sampleRate_ == QLatin1String("8K")) number = 6;
    const ReadCommand& c = kReadCommands[number];
    // frameHead(4) fills indices 0–13, and the command bytes bring the frame to 18 bytes.
    QByteArray f = frameHead(4, c.control, 4);
    f.append(reinterpret_cast<const char*>(c.bytes), 4);
    // Sums indices 4–17, which is the first 68 through the last command byte. Adding CS and 16
    // makes the 20 bytes of kReadCommandBytes.
    f.append(char(CS(f, 4, 13)));
    f.append(char(kEnd));
    return f;
}

QByteArray QXVoiceParser::GetCommandType(qint64 index) {
    if (index < 0 || index > 3) return {};
    return QByteArray(reinterpret_cast<const char*>(kWriteTypes[index]), 4);
}

QByteArray QXVoiceParser::CreateSendData(const QString& hexData, const QByteArray& commandType, quint8 control,
                                         bool hasMac) {
    const QByteArray data = NSDataReprensentionHex(hexData);
    const int n = int(data.size());
    // For example, 8 data bytes give an L of 12, or 8 when hasMac is set.
    QByteArray f = frameHead(2, control, quint8(hasMac ? n : n + 4));
    // The type is cut or zero-padded to 4 bytes, so the data always starts at index 16.
    f.append(commandType.left(4).leftJustified(4, '\0'));
    f.append(data);
    // The first 68 is at index 2 and the last data byte at 15 + n, which gives a span of 13 + n.
    f.append(char(CS(f, 2, 13 + n)));
    f.append(char(kEnd));
    return f;
}

quint8 QXVoiceParser::CS(const QByteArray& bytes, qint32 begin, qint32 span) {
    if (span < 0 || begin < 0) return 0;
    // The end is clamped to the last index, so a span that runs past the data sums only what is
    // there.
    const qint64 end = qMin<qint64>(qint64(begin) + span, bytes.size() - 1);
    unsigned sum = 0;
    for (qint64 i = begin; i <= end; ++i) sum += quint8(bytes[i]);
    return quint8(sum & 0xFF);
}

int QXVoiceParser::FindFrame(const QByteArray& s, int* length) {
    const auto* d = reinterpret_cast<const quint8*>(s.constData());
    const qint64 n = s.size();
    // The bound makes sure the L byte at i + 9 exists before it is read.
    for (qint64 i = 0; i + 9 < n; ++i) {
        if (d[i] != kStart || d[i + 7] != kStart) continue;
        const int l = d[i + 9];
        // With L = 4, CS sits at i + 14 and 16 at i + 15, so the frame needs i + 16 ≤ n.
        if (i + l + 12 > n || d[i + l + 11] != kEnd) continue;
        // The sum covers L + 10 bytes, from 68 through the last data byte; on a mismatch the scan
        // moves on one byte.
        if (d[i + l + 10] != CS(s, qint32(i), l + 9)) {
            qDebug() << "CS Error";
            continue;
        }
        if (length) *length = l;
        return int(i);
    }
    return -1;
}

QByteArray QXVoiceParser::GetIllegalData(const QByteArray& stream) {
    int l = 0;
    const int i = FindFrame(stream, &l);
    if (i < 0) return QByteArray("");
    // The payload starts at i + 14, after the command bytes at i + 10 to i + 13; for example, L =
    // 9 yields 5 bytes. Shorter frames come back whole, L + 12 bytes.
    return l >= 5 ? stream.mid(i + 14, l - 4) : stream.mid(i, l + 12);
}

QString QXVoiceParser::hexRepresentationNSData(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray QXVoiceParser::NSDataReprensentionHex(const QString& hex) {
    QString text = hex;
    text.remove(QLatin1Char(' '));
    QByteArray out;
    out.reserve(text.size() / 2);
    // A lone last character is skipped: "ABC" gives the single byte AB.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        // For example, "G1" gives 00 and "1G" gives 01.
        if (hi < 0)
            out.append('\0');
        else
            out.append(char(lo < 0 ? hi : hi * 16 + lo));
    }
    return out;
}

QByteArray QXVoiceParser::GetSendVoiceByte(const QByteArray& bytes, int len) const {
    return is44k() ? GetSendVoice44kByte(bytes, len) : GetSendVoice8kByte(bytes, len);
}

QByteArray QXVoiceParser::GetSendVoice44kByte(const QByteArray& bytes, int len) {
    // len is clamped to the frame's size, so the modulator never reads past the bytes.
    return QXSound44k::modulate(bytes.constData(), qBound(0, len, int(bytes.size())));
}

QByteArray QXVoiceParser::GetSendVoice8kByte(const QByteArray& bytes, int len) {
    return QXSound8k::modulate(bytes.constData(), qBound(0, len, int(bytes.size())));
}

QByteArray QXVoiceParser::AddVoiceHeader(const QByteArray& samples, int sampleRate) {
    return QXWaveFile::header(int(samples.size()), sampleRate) + samples;
}

QByteArray QXVoiceParser::PaserVoiceToData(const QByteArray& file) const {
    return is44k() ? Paser44kVoiceToData(file) : Paser8kVoiceToData(file);
}

QByteArray QXVoiceParser::Paser44kVoiceToData(const QByteArray& file) {
    return GetIllegalData(QXSound44k::demodulate(file));
}

QByteArray QXVoiceParser::Paser8kVoiceToData(const QByteArray& file) {
    return GetIllegalData(QXSound8k::demodulate(file));
}

std::vector<quint8> QXVoiceParser::Create44kBooleanArray(const QByteArray& file) {
    return QXSound44k::Create44kBooleanArray(file);
}

std::vector<quint8> QXVoiceParser::Create8kBooleanArray(const QByteArray& file) {
    return QXSound8k::Create8kBooleanArray(file);
}
