/*
 * Hands out a fixed byte array once through a forward-only cursor: each read advances read_, and
 * nothing rewinds it.
 */
#include "QXOneShotBody.h"
#include <cstring>

QXOneShotBody::QXOneShotBody(QByteArray data, QObject* parent) : QIODevice(parent), data_(std::move(data)) {
    open(QIODevice::ReadOnly);
}

qint64 QXOneShotBody::bytesAvailable() const { return data_.size() - read_ + QIODevice::bytesAvailable(); }

bool QXOneShotBody::atEnd() const { return read_ >= data_.size() && QIODevice::bytesAvailable() == 0; }

qint64 QXOneShotBody::readData(char* data, qint64 maxSize) {
    const qint64 n = qMin(maxSize, qint64(data_.size()) - read_);
    // Past the last byte this reports -1, end of data; a zero maxSize before the end returns 0.
    if (n <= 0) return read_ >= data_.size() ? -1 : 0;
    std::memcpy(data, data_.constData() + read_, size_t(n));
    read_ += n;
    return n;
}

qint64 QXOneShotBody::writeData(const char*, qint64) { return -1; }
