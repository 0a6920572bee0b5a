#pragma once
#include <QByteArray>
#include <functional>

namespace pf {

// Remote notifications of the phone: registration, the device token it hands back,
// and the application icon's badge number. The token arrives through
// deliverDeviceToken (from the platform, or a test) and goes to the token handler.
class PushRegistry {
public:
    enum Type { Badge = 1, Sound = 2, Alert = 4 };
    enum class Call { None, Settings, Legacy };

    static PushRegistry& shared();
    // Forgets registrations, the handler and the badge (tests).
    static void reset();

    // Current registration: user-notification settings, then remote notifications.
    void registerUserNotificationSettings(int types);
    void registerForRemoteNotifications();
    // Older registration in one call.
    void registerForRemoteNotificationTypes(int types);

    bool isRegistered() const { return registered_; }
    int types() const { return types_; }
    Call registration() const { return call_; }

    using TokenHandler = std::function<void(const QByteArray& token)>;
    void setTokenHandler(TokenHandler handler) { handler_ = std::move(handler); }
    void deliverDeviceToken(const QByteArray& token);

    int applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(int number) { badge_ = number; }

private:
    int types_ = 0;
    int settingsTypes_ = 0;
    bool registered_ = false;
    Call call_ = Call::None;
    TokenHandler handler_;
    int badge_ = 0;
};

} // namespace pf
