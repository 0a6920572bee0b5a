/*
 * Plays one WAV image on a sound card and passes the player's end to the callback once.
 */
#include "QXQtPlayback.h"
#include "QXAudioDevice.h"
#include "QXSoundCardPlugin.h"
#include "QXWaveFile.h"

QXQtPlayback::QXQtPlayback(QObject* owner, std::function<void(bool)> done) : QObject(owner), done_(std::move(done)) {}

QXQtPlayback::~QXQtPlayback() = default;

bool QXQtPlayback::start(QXSoundCard& card, const QByteArray& wavImage, double volume, QString* error) {
    const int rate = QXWaveFile::sampleRate(wavImage);
    if (rate <= 0) {
        if (error) *error = QStringLiteral("not a WAV image");
        return false;
    }
    // The card gets the samples after the header, at the header's rate; the player lives in
    // player_, so deleting this object drops it.
    player_ = card.play(wavImage.mid(QXWaveFile::kHeaderBytes), rate, volume,
                        [this](bool ok) { QXAudioDevice::finishOnce(done_, ok); }, error);
    return player_ != nullptr;
}
