/*
 * Holds one process-wide registration record. The two-step path copies the settings types into
 * types_ when remote registration is requested, while the older path sets them directly. Each path
 * records which call registered last. reset() overwrites the singleton with a default-constructed
 * one.
 */
#include "PushRegistry.h"

namespace pf {

PushRegistry& PushRegistry::shared() {
    static PushRegistry registry;
    return registry;
}

void PushRegistry::reset() { shared() = PushRegistry(); }

void PushRegistry::registerUserNotificationSettings(int types) { settingsTypes_ = types; }

void PushRegistry::registerForRemoteNotifications() {
    // Settings registered after this call do not change types_ until this is called again.
    types_ = settingsTypes_;
    registered_ = true;
    call_ = Call::Settings;
}

void PushRegistry::registerForRemoteNotificationTypes(int types) {
    types_ = types;
    registered_ = true;
    call_ = Call::Legacy;
}

void PushRegistry::deliverDeviceToken(const QByteArray& token) {
    // Without a handler, a token is dropped, not kept for later.
    if (handler_) handler_(token);
}

} // namespace pf
