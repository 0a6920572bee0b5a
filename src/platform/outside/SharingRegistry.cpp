/*
 * Keeps the app's sharing registration in one process-wide object. registerApp overwrites the key
 * and the platform list, and connectPlatform adds each platform once. configurePlatform keeps one
 * settings map per platform, replacing any earlier one. reset() restores the empty state.
 */
#include "SharingRegistry.h"

namespace pf {

SharingRegistry& SharingRegistry::shared() {
    static SharingRegistry registry;
    return registry;
}

void SharingRegistry::reset() { shared() = SharingRegistry(); }

void SharingRegistry::registerApp(const QString& appKey, const QList<Platform>& platforms) {
    appKey_ = appKey;
    platforms_ = platforms;
}

void SharingRegistry::connectPlatform(Platform platform) {
    if (!connected_.contains(platform)) connected_ << platform;
}

void SharingRegistry::configurePlatform(Platform platform, const QVariantMap& settings) {
    // A second configuration for the same platform replaces the first in place, keeping its
    // position in the list.
    for (auto& entry : configurations_)
        if (entry.first == platform) {
            entry.second = settings;
            return;
        }
    configurations_.append({platform, settings});
}

QVariantMap SharingRegistry::configuration(Platform platform) const {
    for (const auto& entry : configurations_)
        if (entry.first == platform) return entry.second;
    // A platform that was never configured gives an empty map.
    return {};
}

} // namespace pf
