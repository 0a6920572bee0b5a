#include "QXMultimediaPlayer.h"
#include <QAudioSink>

QXMultimediaPlayer::QXMultimediaPlayer(const QAudioDevice& output, const QAudioFormat& format,
                                       const QByteArray& samples, double volume, std::function<void(bool ok)> done)
    : done_(std::move(done)), samples_(samples), sink_(new QAudioSink(output, format, this)) {
    buffer_.setData(samples_);
    buffer_.open(QIODevice::ReadOnly);
    sink_->setVolume(volume);
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::IdleState) finish(true);
        else if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) finish(false);
    });
    sink_->start(&buffer_);
}

QXMultimediaPlayer::~QXMultimediaPlayer() {
    sink_->disconnect(this);
    sink_->stop();
}

// The sink reports its state more than once; the caller hears the first end only, from
// the event loop, so it may delete this player (and the sink) in its answer.
void QXMultimediaPlayer::finish(bool ok) {
    if (!done_) return;
    sink_->disconnect(this);
    sink_->stop();
    QMetaObject::invokeMethod(
        this,
        [this, ok] {
            auto done = std::move(done_);
            done_ = nullptr;
            if (done) done(ok);
        },
        Qt::QueuedConnection);
}
