/*
 * Records one input into memory: the constructor starts the source and appends each readable
 * chunk, and stop() drains the rest, detaches and returns everything gathered.
 */
#include "QXMultimediaRecorder.h"
#include <QAudioSource>

QXMultimediaRecorder::QXMultimediaRecorder(const QAudioDevice& input, const QAudioFormat& format)
    : source_(new QAudioSource(input, format, this)) {
    input_ = source_->start();
    if (input_) connect(input_, &QIODevice::readyRead, this, [this] { samples_.append(input_->readAll()); });
}

QXMultimediaRecorder::~QXMultimediaRecorder() { source_->stop(); }

QByteArray QXMultimediaRecorder::stop() {
    if (input_) {
        // A last read before disconnecting keeps bytes that arrived after the final readyRead.
        samples_.append(input_->readAll());
        input_->disconnect(this);
        input_ = nullptr;
    }
    source_->stop();
    return samples_;
}
