#pragma once
#include <QAudioDevice>
#include <QAudioFormat>
#include <QBuffer>
#include <QObject>
#include "QXSoundCardPlugin.h"

class QAudioSink;

// One sound played on an output; tells once when it has ended.
class QXMultimediaPlayer : public QObject, public QXSoundPlayer {
    Q_OBJECT
public:
    QXMultimediaPlayer(const QAudioDevice& output, const QAudioFormat& format, const QByteArray& samples,
                       double volume, std::function<void(bool ok)> done);
    ~QXMultimediaPlayer() override;

private:
    void finish(bool ok);

    std::function<void(bool)> done_;
    QByteArray samples_;
    QBuffer buffer_;
    QAudioSink* sink_;
};
