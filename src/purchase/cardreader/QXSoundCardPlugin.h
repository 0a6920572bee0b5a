#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The sound card as the sound-card plugin (Qt Multimedia) gives it. The plugin is a shared
// library loaded when the `device` audio is first used, so the start path never loads Qt
// Multimedia and its sound-server and codec libraries. The plugin is built from this
// header alone. Samples are 16-bit mono PCM.

// One sound being played; deleting it stops the sound, and its `done` never comes.
class QXSoundPlayer {
public:
    virtual ~QXSoundPlayer() = default;
};

// One recording from the default input; deleting it drops what was heard.
class QXSoundRecorder {
public:
    virtual ~QXSoundRecorder() = default;
    // Stops the recording and gives every sample heard since it started.
    virtual QByteArray stop() = 0;
};

class QXSoundCard {
public:
    virtual ~QXSoundCard() = default;
    virtual bool hasOutput() const = 0;
    virtual bool hasInput() const = 0;
    // Called whenever an input or output device comes or goes.
    virtual void setDevicesChanged(std::function<void()> changed) = 0;
    // Plays the samples at `rate` on the default output at `volume` (0 to 1); `done` comes
    // once, true when all was played. Null with `error` set when it cannot start.
    virtual std::unique_ptr<QXSoundPlayer> play(const QByteArray& samples, int rate, double volume,
                                                std::function<void(bool ok)> done, QString* error) = 0;
    // Starts recording at `rate` from the default input; null with `error` set when it cannot.
    virtual std::unique_ptr<QXSoundRecorder> record(int rate, QString* error) = 0;
};

// The plugin's entry.
class QXSoundCardPlugin {
public:
    virtual ~QXSoundCardPlugin() = default;
    virtual std::unique_ptr<QXSoundCard> createSoundCard() = 0;
};

#define QX_SOUNDCARD_PLUGIN_IID "qxphone.SoundCardPlugin/1.0"
Q_DECLARE_INTERFACE(QXSoundCardPlugin, QX_SOUNDCARD_PLUGIN_IID)
