#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The phone's audio as the card-reader link uses it: the route (a headset-type route
// means a reader may be plugged in) and its changes, whether input is available, the
// output volume, playing a WAV image and recording a WAV file for a fixed time.
// Durations run on the application clock, so tests move through an exchange at once.
//
// play and record return a handle (a QObject parented to `owner`) or nullptr with
// `error` set when the player or recorder cannot be made. Deleting the handle drops the
// player or recorder: its callback then never comes. `done` gets whether it succeeded.
//
// Which device the application uses comes from the environment variable QXPHONE_AUDIO:
//   device          the sound card through Qt Multimedia (default of the window)
//   virtual         a simulated reader with a purchase card (default on the manual clock:
//                   scripted runs and tests)
//   command:PROGRAM every played sound is written to IN.wav and `PROGRAM IN.wav OUT.wav RATE`
//                   runs when recording starts; OUT.wav is the recording
class QXAudioDevice : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool ok)>;

    ~QXAudioDevice() override;

    // Name of the current output route, e.g. "Headset" or "Speaker".
    virtual QString routeName() const = 0;
    virtual bool isInputAvailable() const = 0;
    // The output volume, 0 to 1; the devices keep it as the level they play at.
    double volume() const { return volume_; }
    void setVolume(double volume) { volume_ = qBound(0.0, volume, 1.0); }
    // Puts the session into play-and-record; false (and `error`) when it refuses.
    virtual bool setPlayAndRecord(QString* error) = 0;
    virtual QObject* play(const QByteArray& wavImage, QObject* owner, Done done, QString* error) = 0;
    virtual QObject* record(const QString& file, int sampleRate, double seconds, QObject* owner, Done done,
                            QString* error) = 0;

    // The device of the application (made from QXPHONE_AUDIO on first use).
    static QXAudioDevice& current();
    // Installs a device (not owned); nullptr goes back to the one from the environment.
    static void install(QXAudioDevice* device);
    // Makes the device an environment value names (see above).
    static std::unique_ptr<QXAudioDevice> make(const QString& choice);
    // Calls a player's or recorder's callback, at most once.
    static void finishOnce(Done& done, bool ok);

signals:
    // The route changed (a reader plugged in or pulled out).
    void routeChanged();

private:
    double volume_ = 0.75;
};
