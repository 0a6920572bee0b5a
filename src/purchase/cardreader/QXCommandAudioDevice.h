#pragma once
#include "QXAudioDevice.h"

// An outside program in place of the reader: every played sound is written to IN.wav
// (in the caches folder) and, when recording starts, `PROGRAM IN.wav OUT.wav RATE` runs;
// once it has ended and the recording time has passed, OUT.wav is the recording. A
// reader simulator or a diagnostic recording can stand in for the hardware this way.
// The route is always a headset with input.
class QXCommandAudioDevice : public QXAudioDevice {
    Q_OBJECT
public:
    explicit QXCommandAudioDevice(const QString& program);

    QString routeName() const override { return QStringLiteral("Headset"); }
    bool isInputAvailable() const override { return true; }
    bool setPlayAndRecord(QString*) override { return true; }
    QObject* play(const QByteArray& wavImage, QObject* owner, Done done, QString* error) override;
    QObject* record(const QString& file, int sampleRate, double seconds, QObject* owner, Done done,
                    QString* error) override;

    QString playedFile() const;
    QString answerFile() const;

private:
    QString program_;
};
