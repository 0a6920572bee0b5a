#pragma once
#include <QList>
#include <QRandomGenerator>
#include "QXAudioDevice.h"
#include "QXVirtualCard.h"

// A card reader with a purchase card, simulated behind the headset socket. It hears
// what the phone plays (44.1 kHz or 8 kHz, read from the image's header), applies the
// command to its card and, when the phone then records at the same rate, puts its
// answer into the recording the way the reader sends it. Played and recorded durations
// run on the application clock.
//
// Options (for tests and demonstrations) change how it answers: only at one rate, not
// at all for a number of commands, with a wrong checksum, with a battery-low frame;
// and how the answer sounds: white noise, inverted polarity, attenuation, a random
// offset in the recording.
class QXVirtualCardReader : public QXAudioDevice {
    Q_OBJECT
public:
    struct Options {
        int onlyRate = 0;          // 44100 or 8000: the reader answers only at this rate
        int silentAnswers = 0;     // commands heard but not answered, counted down
        int checksumErrors = 0;    // answers sent with a wrong checksum, counted down
        bool batteryLow = false;   // every answer is the battery-low frame
        int noiseLevel = 0;        // peak of white noise over the whole recording
        bool inverted = false;     // answer with every sample negated
        double gain = 0.75;        // level of the answer against full scale
        bool randomOffset = false; // answer anywhere in the recording (else 50 ms in)
    };
    struct Heard {
        int rate = 0;
        QByteArray frame; // the command frame heard, from its first 68; empty when none
    };

    explicit QXVirtualCardReader(quint32 seed = 1);

    QString routeName() const override;
    bool isInputAvailable() const override { return inputAvailable_; }
    bool setPlayAndRecord(QString* error) override;
    QObject* play(const QByteArray& wavImage, QObject* owner, Done done, QString* error) override;
    QObject* record(const QString& file, int sampleRate, double seconds, QObject* owner, Done done,
                    QString* error) override;

    Options& options() { return options_; }
    QXVirtualCard& card() { return card_; }
    const QList<Heard>& heard() const { return heard_; }

    // Plugging the reader in or pulling it out changes the route.
    void setPlugged(bool plugged);
    bool isPlugged() const { return plugged_; }
    void setInputAvailable(bool available) { inputAvailable_ = available; }
    // Makes the next calls fail with this error text (empty: they work again).
    void setPlayerError(const QString& error) { playerError_ = error; }
    void setRecorderError(const QString& error) { recorderError_ = error; }
    void setSessionError(const QString& error) { sessionError_ = error; }

    // The recording of `seconds` at `rate` holding `answer` (a sound image), as options say.
    QByteArray recording(const QByteArray& answer, int rate, double seconds);

private:
    void hear(const QByteArray& image);
    QByteArray answerFrame(const QByteArray& frame, int length);
    void addNoise(QByteArray& samples);

    Options options_;
    QXVirtualCard card_;
    QList<Heard> heard_;
    QByteArray pendingAnswer_; // sound image of the answer to the last command heard
    int pendingRate_ = 0;
    QRandomGenerator random_;
    bool plugged_ = true, inputAvailable_ = true;
    QString playerError_, recorderError_, sessionError_;
};
