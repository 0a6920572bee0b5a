#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The card reader's sound images and recordings: 16-bit little-endian mono PCM behind
// the standard 44-byte RIFF/WAVE header. Samples are built straight into the image's
// bytes, so no second copy is made.
class QXWaveFile {
public:
    static constexpr int kHeaderBytes = 44;
    static constexpr qint16 kLow = -32768;
    static constexpr qint16 kHigh = 32512;

    // An image holding only the header; samples are appended with append().
    static QByteArray begin(int reserveSamples);
    static void append(QByteArray& image, qint16 sample, int count = 1);
    // Fills in the header of an image begun with begin() (sizes and rate).
    static void finish(QByteArray& image, int sampleRate);
    // The 44-byte header for `dataBytes` bytes of samples.
    static QByteArray header(int dataBytes, int sampleRate);
    // Writes an image to a file; false (and the file's error in `error`) when it cannot.
    static bool save(const QString& path, const QByteArray& image, QString* error = nullptr);

    // The rate written in a header, or 0 when the bytes do not start with one.
    static int sampleRate(const QByteArray& file);
    // Number of whole samples after the header.
    static int sampleCount(const QByteArray& file);
    // How long the samples play at the header's rate (0 without a header).
    static double seconds(const QByteArray& file);
    // The sample at byte offset `pos` (the receivers walk the file by byte offset).
    static qint16 sampleAt(const QByteArray& file, int pos);
    // Writes a sample at byte offset `pos`, clipping the value to 16 bits.
    static void setSampleAt(QByteArray& file, int pos, double value);
    // The high byte of the sample at byte offset `pos`, read signed: what the receivers look at.
    static int highByte(const char* data, int pos) { return static_cast<signed char>(data[pos + 1]); }
};
