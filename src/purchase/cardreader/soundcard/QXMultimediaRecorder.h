#pragma once
#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include "QXSoundCardPlugin.h"

class QAudioSource;
class QIODevice;

// One recording from an input, kept in memory until it is stopped.
class QXMultimediaRecorder : public QObject, public QXSoundRecorder {
    Q_OBJECT
public:
    QXMultimediaRecorder(const QAudioDevice& input, const QAudioFormat& format);
    ~QXMultimediaRecorder() override;

    bool isRecording() const { return input_ != nullptr; }
    QByteArray stop() override;

private:
    QAudioSource* source_;
    QIODevice* input_ = nullptr;
    QByteArray samples_;
};
