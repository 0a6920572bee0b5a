#include "QXQtRecording.h"
#ifdef QX_HAVE_MULTIMEDIA
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include "Clock.h"
#include "QXAudioDevice.h"
#include "QXQtAudioDevice.h"
#include "QXWaveFile.h"

QXQtRecording::QXQtRecording(QObject* owner, const QString& file, std::function<void(bool)> done)
    : QObject(owner), file_(file), done_(std::move(done)), timer_(new pf::Timer(this, [this] { finish(); })) {}

QXQtRecording::~QXQtRecording() {
    if (source_) source_->stop();
}

bool QXQtRecording::start(int sampleRate, double seconds, QString* error) {
    const QAudioFormat format = QXQtAudioDevice::pcmFormat(sampleRate);
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull() || !input.isFormatSupported(format)) {
        if (error) *error = QStringLiteral("input cannot record at %1 Hz").arg(sampleRate);
        return false;
    }
    rate_ = sampleRate;
    source_ = new QAudioSource(input, format, this);
    input_ = source_->start();
    if (!input_) {
        if (error) *error = QStringLiteral("input cannot be opened");
        return false;
    }
    connect(input_, &QIODevice::readyRead, this, [this] { samples_.append(input_->readAll()); });
    timer_->start(seconds);
    return true;
}

void QXQtRecording::finish() {
    samples_.append(input_->readAll());
    source_->stop();
    QFile out(file_);
    const QByteArray image = QXWaveFile::header(int(samples_.size()), rate_) + samples_;
    const bool ok = out.open(QIODevice::WriteOnly) && out.write(image) == image.size();
    out.close();
    QXAudioDevice::finishOnce(done_, ok);
}
#endif
