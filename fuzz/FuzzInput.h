#pragma once
#include <QByteArray>
#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as a Qt byte array (a deep copy: the parsers may keep it).
inline QByteArray fuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
