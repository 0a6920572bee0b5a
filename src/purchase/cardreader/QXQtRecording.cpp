/*
 * Records from a sound card until the timer fires, then writes the samples as a WAV file and
 * reports whether the file was saved.
 */
#include "QXQtRecording.h"
#include "Clock.h"
#include "QXAudioDevice.h"
#include "QXSoundCardPlugin.h"
#include "QXWaveFile.h"

QXQtRecording::QXQtRecording(QObject* owner, const QString& file, std::function<void(bool)> done)
    : QObject(owner), file_(file), done_(std::move(done)), timer_(new pf::Timer(this, [this] { finish(); })) {}

QXQtRecording::~QXQtRecording() = default;

bool QXQtRecording::start(QXSoundCard& card, int sampleRate, double seconds, QString* error) {
    recorder_ = card.record(sampleRate, error);
    if (!recorder_) return false;
    rate_ = sampleRate;
    timer_->start(seconds);
    return true;
}

void QXQtRecording::finish() {
    const QByteArray samples = recorder_->stop();
    recorder_.reset();
    // The header is built from the byte count actually recorded, not from the requested time.
    const bool ok = QXWaveFile::save(file_, QXWaveFile::header(int(samples.size()), rate_) + samples);
    QXAudioDevice::finishOnce(done_, ok);
}
