/*
 * Signs the demo account in with two chained requests. The first fetches a key and the service
 * time; the second sends the account with the encrypted password. Each branch of start and login
 * leads to finish. finish stores the session on success, reports the outcome and schedules the
 * object's deletion, so the object lives on the heap until then.
 */
#include "WalvexPayDemoSignIn.h"
#include "PasswordEncryption.h"
#include "Strings.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexUserEntity.h"

namespace {
QString deployment(const char* key) {
    const QString value = pf::Strings::localized(QString::fromLatin1(key));
    // localized hands back the key itself when the strings table has no entry, and that is read as
    // unset.
    return value == QLatin1String(key) ? QString() : value;
}
} // namespace

WalvexPayDemoSignIn::WalvexPayDemoSignIn(std::function<void(bool)> done) : done_(std::move(done)) {}

bool WalvexPayDemoSignIn::isAvailable() {
    return !deployment(kAccountKey).isEmpty() && !deployment(kPasswordKey).isEmpty();
}

void WalvexPayDemoSignIn::start(std::function<void(bool)> done) {
    // Owned by no parent; finish frees it.
    auto* step = new WalvexPayDemoSignIn(std::move(done));
    step->requestServer(WalvexBuildJsonString::getServicerTimeJsonString(), WalvexCatalogue::kQueryData,
                        [step](const std::optional<QJsonObject>& keys) {
                            if (keys) step->login(*keys);
                            else step->finish(std::nullopt);
                        },
                        [step](const WalvexHttpError&) { step->finish(std::nullopt); });
}

void WalvexPayDemoSignIn::login(const QJsonObject& keys) {
    const QByteArray modulus = keys.value(QStringLiteral("PUB_KEY")).toString().toLatin1();
    const QByteArray time = keys.value(QStringLiteral("SYS_DATA")).toString().toLatin1();
    const QByteArray password = deployment(kPasswordKey).toUtf8();
    // Zero-initialised, then only the application field is set. It points into modulus, which
    // stays alive until login returns.
    kb::PlatformKeys platform{};
    platform.application = modulus.constData();
    kb::SecureBuffer sealed;
    // An encryption failure ends the sign-in as failed, without a second request.
    if (kb::encryptPasswordByType(92, platform, &sealed, password.constData(), time.constData()) != kb::kNoError)
        return finish(std::nullopt);
    const auto params =
        WalvexBuildJsonString::getLoginJsonString(deployment(kAccountKey), QString(), QString::fromLatin1(sealed.c_str()));
    if (!params) return finish(std::nullopt);
    requestServer(*params, WalvexCatalogue::kLogin, [this](const std::optional<QJsonObject>& r) { finish(r); },
                  [this](const WalvexHttpError&) { finish(std::nullopt); });
}

void WalvexPayDemoSignIn::finish(const std::optional<QJsonObject>& reply) {
    // Counts as a success only when a reply came with repcd equal to the success code; a null
    // reply or any other code leaves the entity untouched.
    const bool ok = reply && reply->value(QStringLiteral("repcd")).toString() == QLatin1String(WalvexCatalogue::kSuccess);
    if (ok) {
        WalvexUserEntity& entity = WalvexUserEntity::Instance();
        entity.SESSIONID = reply->value(QStringLiteral("SESSIONID")).toString();
        entity.userId = reply->value(QStringLiteral("MBLNO")).toString();
        entity.PAY_ACC_STS = reply->value(QStringLiteral("PAY_ACC_STS")).toString();
        entity.hadLogin = true;
    }
    // done_ may be empty, as when the gallery starts the sign-in with no callback.
    if (done_) done_(ok);
    deleteLater();
}
