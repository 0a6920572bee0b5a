/*
 * Puts an outside program in place of the reader: play stores each sound as IN.wav and reports its
 * end after the sound's length on the application clock, and record hands the exchange to a
 * QXCommandRecording that runs the program.
 */
#include "QXCommandAudioDevice.h"
#include <QDir>
#include <QFile>
#include "Clock.h"
#include "Paths.h"
#include "QXCommandRecording.h"
#include "QXWaveFile.h"

QXCommandAudioDevice::QXCommandAudioDevice(const QString& program) : program_(program) {}

QString QXCommandAudioDevice::playedFile() const {
    return QDir(pf::Paths::cachesDirectory()).filePath(QStringLiteral("IN.wav"));
}

QString QXCommandAudioDevice::answerFile() const {
    return QDir(pf::Paths::cachesDirectory()).filePath(QStringLiteral("OUT.wav"));
}

QObject* QXCommandAudioDevice::play(const QByteArray& wavImage, QObject* owner, Done done, QString* error) {
    if (QXWaveFile::sampleRate(wavImage) <= 0) {
        if (error) *error = QStringLiteral("not a WAV image");
        return nullptr;
    }
    if (!QXWaveFile::save(playedFile(), wavImage, error)) return nullptr;
    // The sound is never played; done(true) comes after the image's length in seconds.
    return pf::Timer::singleShot(owner, QXWaveFile::seconds(wavImage), [done] {
        if (done) done(true);
    });
}

QObject* QXCommandAudioDevice::record(const QString& file, int sampleRate, double seconds, QObject* owner, Done done,
                                      QString* error) {
    // With the old answer removed, a program that ends without writing OUT.wav leaves nothing to
    // copy, so the recording fails instead of reusing an earlier answer.
    QFile::remove(answerFile());
    auto* recording = new QXCommandRecording(owner, file, answerFile(), std::move(done));
    if (!recording->start(program_, {playedFile(), answerFile(), QString::number(sampleRate)}, seconds, error)) {
        delete recording;
        return nullptr;
    }
    return recording;
}
