#pragma once
#include <QByteArray>
#include <QMap>

// A simulated purchase card in its reader, for the virtual audio device: it applies
// the commands of the reader's frames to the card's files and builds the reader's reply
// frames.
//
// Replies: preamble FE FE, 68, the reader's address, 68, control code, L, body, CS, 16.
//   read   control | 80, the four command bytes and the bytes read
//   write  control | 80, the four command bytes (an acknowledgement)
//   refused / unknown  control | C0, one status byte 01
//   battery low        control | C0, L 03: 80 00 01
// Files 81 (parameter, 45 bytes), 82 (money, 8), 83 (fee, 194), 84 (second fee, 258)
// and 85 (return, 49) are read and written by offset and count (FF file offset count);
// FF FE 00 4E reads the card number, 4F the card information, 88 and 8F a fresh random
// value. The write-data frame (FF CC EE 1F, control 1E) is accepted when its data opens
// with the random value read last; FF CC EE 00 (control 1E) opens a read and answers
// the card number.
class QXVirtualCard {
public:
    QXVirtualCard();

    // The reply frame to one command frame (control code, four command bytes, data).
    QByteArray reply(quint8 control, const QByteArray& command, const QByteArray& data);
    static QByteArray batteryLowReply(quint8 control);
    static QByteArray frame(quint8 control, const QByteArray& body);

    QByteArray file(int number) const { return files_.value(number); }
    void setFile(int number, const QByteArray& bytes) { files_[number] = bytes; }
    QByteArray cardNo() const { return cardNo_; }
    QByteArray cardInfo() const { return cardInfo_; }
    QByteArray lastRandom() const { return random_; }
    // Whether the last write-data frame was accepted.
    bool isAuthorised() const { return authorised_; }

private:
    QByteArray read(quint8 control, const QByteArray& command);
    QByteArray write(quint8 control, const QByteArray& command, const QByteArray& data);
    QByteArray nextRandom();
    static QByteArray refused(quint8 control);
    static QByteArray accepted(quint8 control, const QByteArray& command, const QByteArray& data = {});

    QMap<int, QByteArray> files_;
    QByteArray cardNo_, cardInfo_, random_;
    quint32 randomCounter_ = 0;
    bool authorised_ = false;
};
