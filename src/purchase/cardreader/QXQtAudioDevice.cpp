#include "QXQtAudioDevice.h"

#ifdef QX_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include "QXQtPlayback.h"
#include "QXQtRecording.h"

QXQtAudioDevice::QXQtAudioDevice() {
    auto* devices = new QMediaDevices(this);
    devices_ = devices;
    connect(devices, &QMediaDevices::audioOutputsChanged, this, &QXAudioDevice::routeChanged);
    connect(devices, &QMediaDevices::audioInputsChanged, this, &QXAudioDevice::routeChanged);
}

QXQtAudioDevice::~QXQtAudioDevice() = default;

bool QXQtAudioDevice::isAvailable() { return true; }

QAudioFormat QXQtAudioDevice::pcmFormat(int rate) {
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

QString QXQtAudioDevice::routeName() const {
    const bool socket = !QMediaDevices::audioOutputs().isEmpty() && !QMediaDevices::audioInputs().isEmpty();
    return socket ? QStringLiteral("Headset") : QStringLiteral("Speaker");
}

bool QXQtAudioDevice::isInputAvailable() const { return !QMediaDevices::audioInputs().isEmpty(); }

QObject* QXQtAudioDevice::play(const QByteArray& wavImage, QObject* owner, Done done, QString* error) {
    auto* playback = new QXQtPlayback(owner, std::move(done));
    if (!playback->start(wavImage, volume_, error)) {
        delete playback;
        return nullptr;
    }
    return playback;
}

QObject* QXQtAudioDevice::record(const QString& file, int sampleRate, double seconds, QObject* owner, Done done,
                                 QString* error) {
    auto* recording = new QXQtRecording(owner, file, std::move(done));
    if (!recording->start(sampleRate, seconds, error)) {
        delete recording;
        return nullptr;
    }
    return recording;
}

#else

QXQtAudioDevice::QXQtAudioDevice() = default;
QXQtAudioDevice::~QXQtAudioDevice() = default;
bool QXQtAudioDevice::isAvailable() { return false; }
QString QXQtAudioDevice::routeName() const { return QStringLiteral("Speaker"); }
bool QXQtAudioDevice::isInputAvailable() const { return false; }

QObject* QXQtAudioDevice::play(const QByteArray&, QObject*, Done, QString* error) {
    if (error) *error = QStringLiteral("no sound card support");
    return nullptr;
}

QObject* QXQtAudioDevice::record(const QString&, int, double, QObject*, Done, QString* error) {
    if (error) *error = QStringLiteral("no sound card support");
    return nullptr;
}

#endif
