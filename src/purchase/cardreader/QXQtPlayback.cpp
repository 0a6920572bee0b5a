#include "QXQtPlayback.h"
#ifdef QX_HAVE_MULTIMEDIA
#include <QAudioSink>
#include <QMediaDevices>
#include "QXAudioDevice.h"
#include "QXQtAudioDevice.h"
#include "QXWaveFile.h"

QXQtPlayback::QXQtPlayback(QObject* owner, std::function<void(bool)> done) : QObject(owner), done_(std::move(done)) {}

QXQtPlayback::~QXQtPlayback() {
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
    }
}

bool QXQtPlayback::start(const QByteArray& wavImage, double volume, QString* error) {
    const int rate = QXWaveFile::sampleRate(wavImage);
    const QAudioFormat format = QXQtAudioDevice::pcmFormat(rate);
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (rate <= 0 || output.isNull() || !output.isFormatSupported(format)) {
        if (error) *error = rate <= 0 ? QStringLiteral("not a WAV image") : QStringLiteral("output cannot play the sound");
        return false;
    }
    samples_ = wavImage.mid(QXWaveFile::kHeaderBytes);
    buffer_.setData(samples_);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(output, format, this);
    sink_->setVolume(volume);
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::IdleState) finish(true);
        else if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) finish(false);
    });
    sink_->start(&buffer_);
    return true;
}

void QXQtPlayback::finish(bool ok) {
    if (!done_) return;
    sink_->disconnect(this);
    sink_->stop();
    QXAudioDevice::finishOnce(done_, ok);
}
#endif
