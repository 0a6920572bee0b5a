#pragma once
#include "QXAudioDevice.h"
#ifdef QX_HAVE_MULTIMEDIA
#include <QAudioFormat>
#endif

// The sound card through Qt Multimedia. A computer's headset socket is its default
// input and output: the route reads "Headset" while both exist, else "Speaker", and
// changes of the devices count as route changes. The volume is the level the player
// plays at. Without Qt Multimedia in the build the device is not available and every
// play and record fails.
class QXQtAudioDevice : public QXAudioDevice {
    Q_OBJECT
public:
    QXQtAudioDevice();
    ~QXQtAudioDevice() override;

    static bool isAvailable();
#ifdef QX_HAVE_MULTIMEDIA
    // 16-bit mono PCM at `rate`: what the card reader plays and records.
    static QAudioFormat pcmFormat(int rate);
#endif

    QString routeName() const override;
    bool isInputAvailable() const override;
    double volume() const override { return volume_; }
    void setVolume(double volume) override { volume_ = qBound(0.0, volume, 1.0); }
    bool setPlayAndRecord(QString*) override { return true; }
    QObject* play(const QByteArray& wavImage, QObject* owner, Done done, QString* error) override;
    QObject* record(const QString& file, int sampleRate, double seconds, QObject* owner, Done done,
                    QString* error) override;

private:
    double volume_ = 0.75;
    QObject* devices_ = nullptr; // QMediaDevices, when built in
};
