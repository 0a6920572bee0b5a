/*
 * Checks QXVoiceParser at the byte level, with no audio involved. It covers the fixed read-command
 * frames and their checksums, the write frames built by CreateSendData, the search that pulls the
 * first valid reply out of a noisy byte stream, and the hex text codec. CS(bytes, start, n) is the
 * shared tool: it sums indices start through start + n, modulo 256, clipped at the end of the
 * array. The tests check each checksum by recomputing it over the span its frame covers. Every
 * test uses a fresh parser or the static members, so no state passes between tests.
 */
#include <gtest/gtest.h>
#include "QXVoiceParser.h"

namespace {
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

struct CommandRow {
    int number;
    const char* frame;
};
} // namespace

TEST(CardReaderFrames, EveryReadCommandHasItsBytesAndChecksum) {
    const CommandRow rows[] = {
        {1, "FEFEFEFE689999999955086811 04FF81002D5316"}, {2, "FEFEFEFE68999999995508681104FF83007EA616"},
        {3, "FEFEFEFE68999999995508681104FF84009EC716"},  {4, "FEFEFEFE68999999995508681104FFFE004EF116"},
        {5, "FEFEFEFE68999999995508681104FFFE004FF216"},  {6, "FEFEFEFE68999999995508681104FF8200082F16"},
        {7, "FEFEFEFE68999999995508681104FF8500315B16"},  {8, "FEFEFEFE68999999995508681104FFFE00882B16"},
        {9, "FEFEFEFE68999999995508681104FFFE008F3216"},  {10, "FEFEFEFE68999999995508681104FF837E44EA16"},
        {11, "FEFEFEFE68999999995508681104FF849E642B16"},
    };
    QXVoiceParser parser;
    // The same table is checked at both rates, so commands 1 to 11 do not depend on the rate; only
    // command 0 does.
    for (const QString rate : {"44K", "8K"}) {
        parser.setSampleRate(rate);
        for (const auto& row : rows) {
            // Each frame is 20 bytes. CS(frame, 4, 13) sums indices 4 through 17, and index 18
            // must hold that sum; index 19 is the closing 16.
            const QByteArray frame = parser.GetCommand(row.number);
            EXPECT_EQ(frame, hex(row.frame)) << "command " << row.number << " at " << rate.toStdString();
            // The checksum byte is the sum of the first 68 through the last command byte.
            EXPECT_EQ(quint8(frame[18]), QXVoiceParser::CS(frame, 4, 13));
        }
    }
}

TEST(CardReaderFrames, CommandZeroDependsOnTheRate) {
    QXVoiceParser parser;
    parser.setSampleRate("44K");
    EXPECT_EQ(parser.GetCommand(0), hex("FEFEFEFE68999999995508681E04FFCCEE006C16"));
    parser.setSampleRate("8K");
    // At 8K, command 0 is the very same frame as command 6.
    EXPECT_EQ(parser.GetCommand(0), parser.GetCommand(6));
    // Only 0 to 11 are defined.
    EXPECT_TRUE(parser.GetCommand(12).isEmpty());
    EXPECT_TRUE(parser.GetCommand(-1).isEmpty());
}

TEST(CardReaderFrames, ChecksumSpansAndBounds) {
    const QByteArray b = hex("0102030405");
    // (0, 0) takes only the first byte, and (1, 2) takes indices 1 to 3. A negative n sums
    // nothing.
    EXPECT_EQ(QXVoiceParser::CS(b, 0, 0), 1);
    EXPECT_EQ(QXVoiceParser::CS(b, 1, 2), 2 + 3 + 4);
    EXPECT_EQ(QXVoiceParser::CS(b, 0, -1), 0);
    // 0xFF + 0xFF = 0x1FE, and only the low byte 0xFE is kept.
    EXPECT_EQ(QXVoiceParser::CS(hex("FF FF"), 0, 1), 0xFE); // modulo 256
    // A span past the end counts only the bytes that are there.
    EXPECT_EQ(QXVoiceParser::CS(b, 3, 10), 4 + 5);
    // A start past the end gives 0.
    EXPECT_EQ(QXVoiceParser::CS(b, 9, 1), 0);
}

TEST(CardReaderFrames, WriteFramesOfEachType) {
    // Types 0 to 3 each give four bytes, which a write frame carries right after its L byte. Type
    // 4 gives a null array.
    EXPECT_EQ(QXVoiceParser::GetCommandType(0), hex("FFCCEE1F"));
    EXPECT_EQ(QXVoiceParser::GetCommandType(1), hex("FF81002D"));
    EXPECT_EQ(QXVoiceParser::GetCommandType(2), hex("FF820008"));
    EXPECT_EQ(QXVoiceParser::GetCommandType(3), hex("FF850031"));
    EXPECT_TRUE(QXVoiceParser::GetCommandType(4).isNull());

    // Money file: 8 data bytes, control 14.
    const QByteArray money = QXVoiceParser::CreateSendData("0000271000000004", QXVoiceParser::GetCommandType(2), 0x14, false);
    // The layout is two FE bytes, 68, six address bytes, 68, control, L, the four type bytes, the
    // data, CS and 16, so 8 data bytes make 26 bytes. L 0C is 8 data bytes plus 4 type bytes, and
    // CS(money, 2, 21) covers indices 2 to 23.
    EXPECT_EQ(money, hex("FEFE6899999999550868140CFF8200080000271000000004") + char(QXVoiceParser::CS(money, 2, 21)) + hex("16"));
    EXPECT_EQ(money.size(), 8 + 18);

    // Parameter file: 45 data bytes give L = 31 and a 63-byte frame; with the MAC flag L = 2D.
    const QString parameters = QString("A5").repeated(45);
    const QByteArray frame = QXVoiceParser::CreateSendData(parameters, QXVoiceParser::GetCommandType(1), 0x14, false);
    // L 0x31 is again data plus type bytes (45 + 4). CS(frame, 2, 58) covers indices 2 to 60,
    // which leaves the checksum at 61 and the 16 at 62.
    EXPECT_EQ(frame.size(), 63);
    EXPECT_EQ(quint8(frame[11]), 0x31);
    EXPECT_EQ(quint8(frame[61]), QXVoiceParser::CS(frame, 2, 15 + 45 - 2));
    EXPECT_EQ(quint8(frame[62]), 0x16);
    // The MAC flag lowers L by 4, to 0x2D, which equals the data byte count.
    EXPECT_EQ(quint8(QXVoiceParser::CreateSendData(parameters, QXVoiceParser::GetCommandType(1), 0x14, true)[11]), 0x2D);

    // Return file: 49 data bytes, L = 35.
    const QByteArray ret = QXVoiceParser::CreateSendData(QString(98, '0'), QXVoiceParser::GetCommandType(3), 0x14, false);
    // 98 zero digits make 49 data bytes. That gives 49 + 18 = 67 bytes, L 0x35 = 49 + 4, and a
    // checksum at 65 covering indices 2 to 64.
    EXPECT_EQ(ret.size(), 49 + 18);
    EXPECT_EQ(ret.left(16), hex("FEFE6899999999550868 14 35 FF850031"));
    EXPECT_EQ(quint8(ret[65]), QXVoiceParser::CS(ret, 2, 15 + 49 - 2));

    // The write-data frame carries the random value and the service's values unchanged (no 33h offset).
    const QByteArray data = QXVoiceParser::CreateSendData("5A3C0F0000000001 0102", QXVoiceParser::GetCommandType(0), 0x1E, false);
    // Ten data bytes give L 0E = 10 + 4. Bytes 16 to 25 repeat the input hex exactly, with the
    // space dropped.
    EXPECT_EQ(data.mid(0, 16), hex("FEFE68999999995508681E0EFFCCEE1F"));
    EXPECT_EQ(data.mid(16, 10), hex("5A3C0F00000000010102"));
    // Whatever a frame holds, the extraction finds it and gives back its data.
    EXPECT_EQ(QXVoiceParser::GetIllegalData(frame), QByteArray(45, char(0xA5)));
}

namespace {
// A reply frame: 68, address, 68, control, L, body, CS, 16.
QByteArray reply(quint8 control, const QByteArray& body, bool goodChecksum = true) {
    // Eight header bytes come before control and L, so a body of n bytes gives a frame of 12 + n
    // bytes: 13 for the one-byte status reply, 12 for an empty body.
    QByteArray f = hex("68999999995508 68");
    f.append(char(control));
    f.append(char(body.size()));
    f.append(body);
    // The checksum sums every byte appended so far, from the first 68 through the last body byte.
    // With goodChecksum false it is one too high, so the frame fails its check.
    f.append(char(QXVoiceParser::CS(f, 0, int(f.size()) - 1) + (goodChecksum ? 0 : 1)));
    f.append(char(0x16));
    return f;
}
} // namespace

TEST(CardReaderFrames, ExtractionOfTheFirstValidReply) {
    const QByteArray payload = hex("0000138800000003");
    // The reader's answer puts the four type bytes before the payload. For these bodies the
    // extraction returns only what follows them, while the rows show that L below 5 returns the
    // whole frame.
    const QByteArray read = reply(0x91, hex("FF820008") + payload);
    const QByteArray ack = reply(0x94, hex("01"));
    const QByteArray other = reply(0x91, hex("FF820008") + hex("1122334455"));
    struct Row {
        const char* what;
        QByteArray stream;
        QByteArray expected;
    } rows[] = {
        {"noise and preamble before the frame", hex("0013FF68FEFEFE") + read + hex("0000"), payload},
        {"L below 5 gives the whole frame", hex("FEFE") + ack, ack},
        {"a status frame of L 1 is 13 bytes", ack, ack},
        {"the first valid frame wins", read + other, payload},
        {"a wrong checksum is skipped", reply(0x91, hex("FF820008") + payload, false) + other, hex("1122334455")},
        {"a frame cut off by the end is not taken", read.left(read.size() - 1), QByteArray()},
        {"a length byte pointing past the end", hex("6899999999550868 91 FF 00"), QByteArray()},
        {"an empty stream", QByteArray(), QByteArray()},
        {"68 without its second 68", hex("68000000000000000000000016"), QByteArray()},
    };
    // Each stream is searched on its own. A failed search must give an empty array that is not
    // null.
    for (const auto& row : rows) {
        const QByteArray got = QXVoiceParser::GetIllegalData(row.stream);
        EXPECT_EQ(got, row.expected) << row.what;
        EXPECT_FALSE(got.isNull()) << row.what; // possibly empty, never nothing
    }
    // A frame whose length byte is 0 still ends at its 16.
    EXPECT_EQ(QXVoiceParser::GetIllegalData(reply(0xD1, {})).size(), 12);
}

TEST(CardReaderFrames, HexCodecOddInputs) {
    // Encoding writes two uppercase digits per byte, and an empty array encodes to an empty
    // string.
    EXPECT_EQ(QXVoiceParser::hexRepresentationNSData(hex("000AFF7b")), "000AFF7B");
    EXPECT_EQ(QXVoiceParser::hexRepresentationNSData({}), "");
    struct Row {
        const char* text;
        QByteArray bytes;
    } rows[] = {
        {"0A 1b", hex("0A1B")}, {"ABC", hex("AB")}, {"A", {}}, {"", {}}, {" 1 2 3 4 ", hex("1234")},
        {"1G", hex("01")},       // a pair with one hex digit gives that digit
        {"G1", QByteArray(1, 0)}, // and none gives 0
        {"zz0f", hex("000F")},
    };
    // Decoding ignores spaces, reads two characters per byte and drops a trailing lone digit.
    // Within a pair, reading stops at the first non-hex character, so "1G" gives 01 while "G1" and
    // "zz" give 00.
    for (const auto& row : rows) EXPECT_EQ(QXVoiceParser::NSDataReprensentionHex(row.text), row.bytes) << row.text;
    const QByteArray all = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i) b.append(char(i));
        return b;
    }();
    // Every one of the 256 byte values must survive an encode-then-decode round trip.
    EXPECT_EQ(QXVoiceParser::NSDataReprensentionHex(QXVoiceParser::hexRepresentationNSData(all)), all);
}
