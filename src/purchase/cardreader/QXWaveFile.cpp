/*
 * Builds and reads 16-bit mono PCM WAV images in memory. begin lays a zeroed header, append adds
 * samples and finish then writes the sizes; header alone can prefix ready samples. Readers take
 * the rate from offset 24 and address samples by byte offset after the 44 header bytes.
 */
#include "QXWaveFile.h"
#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {
void put32(char* at, quint32 v) { qToLittleEndian<quint32>(v, at); }
void put16(char* at, quint16 v) { qToLittleEndian<quint16>(v, at); }
} // namespace

QByteArray QXWaveFile::begin(int reserveSamples) {
    QByteArray image(kHeaderBytes, '\0');
    // Two bytes are reserved per sample, so appends need not reallocate.
    image.reserve(kHeaderBytes + 2 * reserveSamples);
    return image;
}

void QXWaveFile::append(QByteArray& image, qint16 sample, int count) {
    if (count <= 0) return;
    const char lo = char(quint16(sample) & 0xFF);
    const char hi = char(quint16(sample) >> 8);
    const qsizetype at = image.size();
    // One resize covers the whole run, and the bytes are then written in place.
    image.resize(at + 2 * count);
    char* p = image.data() + at;
    for (int i = 0; i < count; ++i, p += 2) {
        p[0] = lo;
        p[1] = hi;
    }
}

void QXWaveFile::finish(QByteArray& image, int sampleRate) {
    // The sizes come from the bytes present, so finish must follow the last append.
    const QByteArray h = header(int(image.size()) - kHeaderBytes, sampleRate);
    std::memcpy(image.data(), h.constData(), kHeaderBytes);
}

QByteArray QXWaveFile::header(int dataBytes, int sampleRate) {
    QByteArray h(kHeaderBytes, '\0');
    char* p = h.data();
    std::memcpy(p, "RIFF", 4);
    // File size less 8.
    put32(p + 4, quint32(36 + dataBytes));
    std::memcpy(p + 8, "WAVEfmt ", 8);
    put32(p + 16, 16);
    put16(p + 20, 1); // PCM
    put16(p + 22, 1); // mono
    put32(p + 24, quint32(sampleRate));
    // Two bytes per mono sample: 8000 Hz gives 16000.
    put32(p + 28, quint32(2 * sampleRate));
    put16(p + 32, 2);
    put16(p + 34, 16);
    std::memcpy(p + 36, "data", 4);
    put32(p + 40, quint32(dataBytes));
    return h;
}

int QXWaveFile::sampleRate(const QByteArray& file) {
    // Only the tag is checked; offset 24 is read as written.
    if (file.size() < kHeaderBytes || !file.startsWith("RIFF")) return 0;
    return int(qFromLittleEndian<quint32>(file.constData() + 24));
}

int QXWaveFile::sampleCount(const QByteArray& file) {
    // An odd trailing byte is not counted.
    return file.size() <= kHeaderBytes ? 0 : int(file.size() - kHeaderBytes) / 2;
}

double QXWaveFile::seconds(const QByteArray& file) {
    const int rate = sampleRate(file);
    // For example, 30444 bytes at 8000 Hz hold 15200 samples, which is 1.9 s.
    return rate > 0 ? double(sampleCount(file)) / rate : 0.0;
}

qint16 QXWaveFile::sampleAt(const QByteArray& file, int pos) {
    // Reads out of range give 0, the same as silence.
    if (pos < 0 || pos + 1 >= file.size()) return 0;
    return qFromLittleEndian<qint16>(file.constData() + pos);
}

void QXWaveFile::setSampleAt(QByteArray& file, int pos, double value) {
    if (pos < 0 || pos + 1 >= file.size()) return;
    // For example, 40000 is written as 32767.
    const auto s = qint16(qBound(-32768.0, value, 32767.0));
    qToLittleEndian<qint16>(s, file.data() + pos);
}

bool QXWaveFile::save(const QString& path, const QByteArray& image, QString* error) {
    QFile file(path);
    // A short write fails just as a failed open does.
    if (file.open(QIODevice::WriteOnly) && file.write(image) == image.size()) return true;
    if (error) *error = file.errorString();
    return false;
}
