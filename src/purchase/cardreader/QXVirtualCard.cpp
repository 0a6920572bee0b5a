/*
 * Simulates the card side of the reader protocol. reply passes the control code and four command
 * bytes to read, write or the open-read and write-data handlers. frame wraps every answer with the
 * shared header, length byte, checksum and end byte. Card files live in files_ by file number; the
 * constructor fills them with demo content and writes change them in place. random_ links two
 * calls: a select read for a random value sets it, and a later write-data frame is authorised only
 * if its data starts with that value.
 */
#include "QXVirtualCard.h"
#include "QXVoiceParser.h"

namespace {
constexpr quint8 kCommandPrefix = 0xFF, kOpenRead1 = 0xCC, kOpenRead2 = 0xEE;
constexpr quint8 kSelect = 0xFE, kCardNo = 0x4E, kCardInfo = 0x4F, kRandom1 = 0x88, kRandom2 = 0x8F;
constexpr quint8 kOpenRead = 0x00, kWriteData = 0x1F;
constexpr quint8 kRead = 0x11, kWrite = 0x14, kSpecial = 0x1E;

QByteArray pattern(int size, int seed) {
    QByteArray b(size, '\0');
    // Repeatable filler where byte i is (seed + 7·i) mod 256, so seed 0x21 gives 21, 28, 2F and so
    // on.
    for (int i = 0; i < size; ++i) b[i] = char((seed + 7 * i) & 0xFF);
    return b;
}

// The demo prepaid customer's card: customer number 0109876543, meter 1234567890,
// 50.00 yuan on the card, three purchases, the last one loaded into the meter.
QByteArray demoParameterFile() {
    QByteArray f = pattern(45, 0x21);
    // Byte offsets 31 and 37 are hex-digit offsets 62 and 74, where cardMeterNo and consNoOf read
    // the meter and customer numbers.
    f.replace(31, 5, QByteArray::fromHex("1234567890"));
    f.replace(37, 5, QByteArray::fromHex("0109876543"));
    return f;
}
QByteArray demoReturnFile() {
    QByteArray f = pattern(49, 0x31);
    // Bytes 27-30 are hex digits 54-61, the slice GetReturnFileCardNo reads as the purchase count.
    f.replace(27, 4, QByteArray::fromHex("00000003"));
    return f;
}
} // namespace

QXVirtualCard::QXVirtualCard()
    : cardNo_(QByteArray::fromHex("0000000012345678")), cardInfo_(pattern(16, 0x41)) {
    files_[0x81] = demoParameterFile();
    // Bytes 4-7 hold the purchase count as hex digits 8-15, which GetCardWriteNo reads; it matches
    // the count in the return file.
    files_[0x82] = QByteArray::fromHex("0000138800000003");
    files_[0x83] = pattern(194, 0x51);
    files_[0x84] = pattern(258, 0x61);
    files_[0x85] = demoReturnFile();
}

QByteArray QXVirtualCard::frame(quint8 control, const QByteArray& body) {
    QByteArray f = QByteArray::fromHex("FEFE6899999999550868");
    f.append(char(control));
    f.append(char(body.size()));
    f.append(body);
    // QXVoiceParser::CS runs from offset 2, past the FE FE preamble.
    f.append(char(QXVoiceParser::CS(f, 2, int(f.size()) - 3)));
    f.append(char(0x16));
    return f;
}

// Control 11 is refused as D1, with status byte 01.
QByteArray QXVirtualCard::refused(quint8 control) { return frame(control | 0xC0, QByteArray(1, 0x01)); }

QByteArray QXVirtualCard::batteryLowReply(quint8 control) {
    return frame(control | 0xC0, QByteArray::fromHex("800001"));
}

QByteArray QXVirtualCard::accepted(quint8 control, const QByteArray& command, const QByteArray& data) {
    return frame(control | 0x80, command + data);
}

QByteArray QXVirtualCard::nextRandom() {
    // The counter moves before use, so the first value ends 00 00 00 01 and each call returns new
    // bytes until the counter wraps.
    ++randomCounter_;
    random_ = QByteArray::fromHex("5A3C0F00");
    for (int shift = 24; shift >= 0; shift -= 8) random_.append(char((randomCounter_ >> shift) & 0xFF));
    return random_;
}

QByteArray QXVirtualCard::reply(quint8 control, const QByteArray& command, const QByteArray& data) {
    // Only four-byte commands opening with FF get past here, so command[1] to command[3] exist
    // below.
    if (command.size() != 4 || quint8(command[0]) != kCommandPrefix) return refused(control);
    if (control == kRead) return read(control, command);
    if (control == kWrite) return write(control, command, data);
    if (control == kSpecial && quint8(command[1]) == kOpenRead1 && quint8(command[2]) == kOpenRead2) {
        if (quint8(command[3]) == kOpenRead) return accepted(control, command, cardNo_);
        if (quint8(command[3]) == kWriteData) {
            // With no random read since construction, authorisation is never given. A refused
            // write-data frame also clears it.
            authorised_ = !random_.isEmpty() && data.startsWith(random_);
            return authorised_ ? accepted(control, command) : refused(control);
        }
    }
    return refused(control);
}

QByteArray QXVirtualCard::read(quint8 control, const QByteArray& command) {
    const auto file = quint8(command[1]), offset = quint8(command[2]), count = quint8(command[3]);
    if (file == kSelect) {
        if (count == kCardNo) return accepted(control, command, cardNo_);
        if (count == kCardInfo) return accepted(control, command, cardInfo_);
        if (count == kRandom1 || count == kRandom2) return accepted(control, command, nextRandom());
        return refused(control);
    }
    const QByteArray bytes = files_.value(file);
    // An unknown file, or a slice running past the file's end, is refused rather than answered
    // short.
    if (bytes.isEmpty() || offset + count > bytes.size()) return refused(control);
    return accepted(control, command, bytes.mid(offset, count));
}

QByteArray QXVirtualCard::write(quint8 control, const QByteArray& command, const QByteArray& data) {
    const auto file = quint8(command[1]), offset = quint8(command[2]), count = quint8(command[3]);
    // The data must be exactly count bytes and fit inside the existing file, so a write never
    // resizes a file.
    if (!files_.contains(file) || data.size() != count || offset + count > files_[file].size())
        return refused(control);
    files_[file].replace(offset, count, data);
    return accepted(control, command);
}
