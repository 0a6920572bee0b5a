/*
 * Watches an audio device's route and turns each route change into a plugged or unplugged notice
 * on the default notification center, judged by the route name at the moment of the change.
 */
#include "AudioHelper.h"
#include "NotificationCenter.h"
#include "QXAudioDevice.h"

const QString AudioHelper::kPlugged = QStringLiteral("pluggingHeadset");
const QString AudioHelper::kUnplugged = QStringLiteral("ununpluggingHeadset");

AudioHelper::AudioHelper(QXAudioDevice& device, QObject* parent) : QObject(parent), device_(device) {}

void AudioHelper::initSession() {
    // A second call returns here, so the route signal is never connected twice and no notice is
    // posted twice.
    if (listening_) return;
    listening_ = true;
    connect(&device_, &QXAudioDevice::routeChanged, this, &AudioHelper::routeChanged);
}

bool AudioHelper::hasHeadset() const {
    const QString route = device_.routeName();
    return !route.isEmpty() && (route.contains(QLatin1String("Headphone")) || route.contains(QLatin1String("Headset")));
}

bool AudioHelper::hasMicphone() const { return device_.isInputAvailable(); }

void AudioHelper::routeChanged() {
    pf::NotificationCenter::defaultCenter().post(hasHeadset() ? kPlugged : kUnplugged);
}
