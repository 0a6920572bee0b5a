/*
 * Sets up the shared fixture. The double listens on a port the system picks, the wallet service is
 * installed on it, and the application's strings point at it. The system version is fixed, and the
 * user and payment singletons are cleared at both ends so no test sees another's session or order.
 * `call` sends one request through a throwaway ProbeScreen and waits for its first handler call;
 * sealedPassword builds on it.
 */
#include "WalletTest.h"
#include <QProcess>
#include "AlertView.h"
#include "Device.h"
#include "PasswordEncryption.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexPayment.h"
#include "WalvexUserEntity.h"

void WalletTest::SetUp() {
    QxTest::SetUp();
    // Port 0 lets the system choose a free port.
    ASSERT_TRUE(service.listen(0));
    wallet = sd::installWalletService(service);
    useDeploymentStrings(service);
    pf::Device::setSystemVersion("9.3");
    WalvexUserEntity::Instance().clear();
    WalvexPayment::instance().clear();
}

void WalletTest::TearDown() {
    WalvexUserEntity::Instance().clear();
    WalvexPayment::instance().clear();
    QxTest::TearDown();
}

bool WalletTest::waitCalls(const ProbeScreen& screen, int count) {
    return waitUntil([&] { return screen.calls.size() >= count; });
}

std::optional<QJsonObject> WalletTest::call(const WalvexParams& params, const QString& path) {
    // The probe lives only for this call. A timeout gives nothing, and so does a failure call,
    // because it records no reply.
    ProbeScreen screen;
    screen.requestServer(params, path, 1);
    if (!waitCalls(screen, 1)) return std::nullopt;
    return screen.calls.first().reply;
}

QString WalletTest::sealedPassword(const QString& password) {
    // A fresh key and time string is fetched for every password; if that request fails, the result
    // is an empty string.
    const auto keys = call(WalvexBuildJsonString::getServicerTimeJsonString(), WalvexCatalogue::kQueryData);
    if (!keys) return {};
    const QByteArray modulus = keys->value("PUB_KEY").toString().toLatin1();
    const QByteArray time = keys->value("SYS_DATA").toString().toLatin1();
    const QByteArray plain = password.toLatin1();
    // Zero-initialised, with only the application key set; the modulus and time buffers are locals
    // that outlive the encrypt call.
    kb::PlatformKeys platform{};
    platform.application = modulus.constData();
    kb::SecureBuffer out;
    if (kb::encryptPasswordByType(92, platform, &out, plain.constData(), time.constData()) != kb::kNoError)
        return {};
    return QString::fromLatin1(out.c_str());
}

QString WalletTest::python(const QString& script, const QString& input) {
    QProcess p;
    p.start("python3", {"-c", script});
    p.write(input.toUtf8());
    p.closeWriteChannel();
    // Waits at most kHangLimitMs, and reads whatever output there is even if the process has not
    // finished.
    p.waitForFinished(QxTest::kHangLimitMs);
    return QString::fromUtf8(p.readAllStandardOutput());
}
