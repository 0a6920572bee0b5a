#pragma once
#include <QByteArray>
#include "SecureBuffer.h"

// Views of kit buffers as Qt byte arrays, for comparisons in tests only.
inline QByteArray toBytes(const kb::SecureBuffer& buffer) {
    return QByteArray(reinterpret_cast<const char*>(buffer.data()), qsizetype(buffer.size()));
}
inline QByteArray fromHex(const char* hex) { return QByteArray::fromHex(hex); }
inline const uint8_t* u8(const QByteArray& bytes) { return reinterpret_cast<const uint8_t*>(bytes.constData()); }
