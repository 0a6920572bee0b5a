/*
 * Plays and records 16-bit mono PCM on the machine's default output and input, and passes
 * device-list changes to one registered callback. play() and record() check the rate and whether
 * the default device supports the format before building a player or recorder. When they refuse,
 * they return null and fill the error text if one was given.
 */
#include "QXMultimediaSoundCard.h"
#include <QAudioDevice>
#include "QXMultimediaPlayer.h"
#include "QXMultimediaRecorder.h"

QXMultimediaSoundCard::QXMultimediaSoundCard() {
    // The callback is read only when a signal fires, so setDevicesChanged may come after
    // construction, and a later call replaces the earlier one. With none set, changes are ignored.
    const auto notify = [this] {
        if (changed_) changed_();
    };
    // devices_ is also the context object, so both connections end when the card is destroyed.
    QObject::connect(&devices_, &QMediaDevices::audioOutputsChanged, &devices_, notify);
    QObject::connect(&devices_, &QMediaDevices::audioInputsChanged, &devices_, notify);
}

QAudioFormat QXMultimediaSoundCard::pcmFormat(int rate) {
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

bool QXMultimediaSoundCard::hasOutput() const { return !QMediaDevices::audioOutputs().isEmpty(); }

bool QXMultimediaSoundCard::hasInput() const { return !QMediaDevices::audioInputs().isEmpty(); }

void QXMultimediaSoundCard::setDevicesChanged(std::function<void()> changed) { changed_ = std::move(changed); }

std::unique_ptr<QXSoundPlayer> QXMultimediaSoundCard::play(const QByteArray& samples, int rate, double volume,
                                                           std::function<void(bool ok)> done, QString* error) {
    const QAudioFormat format = pcmFormat(rate);
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    // A rate of zero or less is refused before the device is asked about the format.
    if (rate <= 0 || output.isNull() || !output.isFormatSupported(format)) {
        if (error) *error = QStringLiteral("output cannot play the sound");
        return nullptr;
    }
    return std::make_unique<QXMultimediaPlayer>(output, format, samples, volume, std::move(done));
}

std::unique_ptr<QXSoundRecorder> QXMultimediaSoundCard::record(int rate, QString* error) {
    const QAudioFormat format = pcmFormat(rate);
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (rate <= 0 || input.isNull() || !input.isFormatSupported(format)) {
        if (error) *error = QStringLiteral("input cannot record at %1 Hz").arg(rate);
        return nullptr;
    }
    auto recorder = std::make_unique<QXMultimediaRecorder>(input, format);
    // The recorder is built first, so an input that accepts the format but returns no device to
    // read from gets its own message.
    if (!recorder->isRecording()) {
        if (error) *error = QStringLiteral("input cannot be opened");
        return nullptr;
    }
    return recorder;
}
