/*
 * Reaches the sound card through a plugin that is loaded once per process. The device asks the
 * plugin for a sound card and reports the card's device changes as route changes. Each play or
 * record is wrapped in a handle parented to the caller's owner, and the handle is deleted again
 * when it cannot start.
 */
#include "QXQtAudioDevice.h"
#include <QDebug>
#include "Plugins.h"
#include "QXQtPlayback.h"
#include "QXQtRecording.h"
#include "QXSoundCardPlugin.h"

namespace {
QXSoundCardPlugin* plugin() {
    // The lambda runs only on the first call; a failed load is logged once and stays null, so
    // isAvailable stays false.
    static QXSoundCardPlugin* loaded = [] {
        QString error;
        auto* p = qobject_cast<QXSoundCardPlugin*>(pf::Plugins::load(QStringLiteral("qxsoundcard"), &error));
        if (!p) qDebug().noquote() << "the sound-card plugin is not available:" << error;
        return p;
    }();
    return loaded;
}

const QString kNoSoundCard = QStringLiteral("no sound card support");
} // namespace

QXQtAudioDevice::QXQtAudioDevice() {
    if (QXSoundCardPlugin* p = plugin()) card_ = p->createSoundCard();
    // Device changes go out as routeChanged, which AudioHelper turns into plugged or unplugged
    // notices.
    if (card_) card_->setDevicesChanged([this] { emit routeChanged(); });
}

QXQtAudioDevice::~QXQtAudioDevice() = default;

bool QXQtAudioDevice::isAvailable() { return plugin() != nullptr; }

QString QXQtAudioDevice::routeName() const {
    // Example: a computer with speakers but no microphone reads "Speaker", so no reader counts as
    // plugged in.
    const bool socket = card_ && card_->hasOutput() && card_->hasInput();
    return socket ? QStringLiteral("Headset") : QStringLiteral("Speaker");
}

bool QXQtAudioDevice::isInputAvailable() const { return card_ && card_->hasInput(); }

QObject* QXQtAudioDevice::play(const QByteArray& wavImage, QObject* owner, Done done, QString* error) {
    if (!card_) {
        if (error) *error = kNoSoundCard;
        return nullptr;
    }
    auto* playback = new QXQtPlayback(owner, std::move(done));
    if (!playback->start(*card_, wavImage, volume(), error)) {
        delete playback;
        return nullptr;
    }
    return playback;
}

QObject* QXQtAudioDevice::record(const QString& file, int sampleRate, double seconds, QObject* owner, Done done,
                                 QString* error) {
    if (!card_) {
        if (error) *error = kNoSoundCard;
        return nullptr;
    }
    auto* recording = new QXQtRecording(owner, file, std::move(done));
    if (!recording->start(*card_, sampleRate, seconds, error)) {
        delete recording;
        return nullptr;
    }
    return recording;
}
