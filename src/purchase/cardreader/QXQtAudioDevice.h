#pragma once
#include <memory>
#include "QXAudioDevice.h"

class QXSoundCard;

// The sound card through the sound-card plugin (Qt Multimedia), loaded when this device is
// first made. A computer's headset socket is its default input and output: the route reads
// "Headset" while both exist, else "Speaker", and changes of the devices count as route
// changes. The volume is the level the player plays at.
class QXQtAudioDevice : public QXAudioDevice {
    Q_OBJECT
public:
    QXQtAudioDevice();
    ~QXQtAudioDevice() override;

    // Whether the plugin loads (it is built where Qt Multimedia is installed).
    static bool isAvailable();

    QString routeName() const override;
    bool isInputAvailable() const override;
    bool setPlayAndRecord(QString*) override { return true; }
    QObject* play(const QByteArray& wavImage, QObject* owner, Done done, QString* error) override;
    QObject* record(const QString& file, int sampleRate, double seconds, QObject* owner, Done done,
                    QString* error) override;

private:
    std::unique_ptr<QXSoundCard> card_; // null when the plugin is missing: every play and record fails
};
