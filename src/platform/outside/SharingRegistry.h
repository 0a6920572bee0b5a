#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>

namespace pf {

// The social-sharing service: the application registers its sharing key with the
// platforms it shares to, connects the platforms' client interfaces and configures
// each platform with its identifiers. Only the registration is served here.
class SharingRegistry {
public:
    enum class Platform { Messaging, Microblog, InstantMessenger, Mail, TextMessage };

    static SharingRegistry& shared();
    static void reset();

    void registerApp(const QString& appKey, const QList<Platform>& platforms);
    // The import step: the platform's client interface is connected.
    void connectPlatform(Platform platform);
    // The configuration step: identifiers, keys, secrets, redirect address, auth type.
    void configurePlatform(Platform platform, const QVariantMap& settings);

    QString appKey() const { return appKey_; }
    QList<Platform> platforms() const { return platforms_; }
    bool isConnected(Platform platform) const { return connected_.contains(platform); }
    QVariantMap configuration(Platform platform) const;

private:
    QString appKey_;
    QList<Platform> platforms_;
    QList<Platform> connected_;
    QList<QPair<Platform, QVariantMap>> configurations_;
};

} // namespace pf
