#pragma once
#include <QAudioFormat>
#include <QMediaDevices>
#include "QXSoundCardPlugin.h"

// The machine's default audio input and output through Qt Multimedia.
class QXMultimediaSoundCard : public QXSoundCard {
public:
    QXMultimediaSoundCard();

    // 16-bit mono PCM at `rate`: what the card reader plays and records.
    static QAudioFormat pcmFormat(int rate);

    bool hasOutput() const override;
    bool hasInput() const override;
    void setDevicesChanged(std::function<void()> changed) override;
    std::unique_ptr<QXSoundPlayer> play(const QByteArray& samples, int rate, double volume,
                                        std::function<void(bool ok)> done, QString* error) override;
    std::unique_ptr<QXSoundRecorder> record(int rate, QString* error) override;

private:
    QMediaDevices devices_;
    std::function<void()> changed_;
};
