/*
 * Chooses the application's audio device: an installed device wins, else one is made from
 * QXPHONE_AUDIO on first use and kept until the application object goes. make picks the command,
 * sound-card or virtual device from the variable and the clock; any other value, such as
 * "command:" with no program, gives the virtual reader.
 */
#include "QXAudioDevice.h"
#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include "Clock.h"
#include "QXCommandAudioDevice.h"
#include "QXQtAudioDevice.h"
#include "QXVirtualCardReader.h"

namespace {
QXAudioDevice* installed = nullptr;
// Dies with the application object, before the media services it may use go away.
QPointer<QXAudioDevice>& fromEnvironment() {
    static QPointer<QXAudioDevice> device;
    return device;
}
} // namespace

QXAudioDevice::~QXAudioDevice() {
    // Clears the installed pointer so current() never returns a destroyed device.
    if (installed == this) installed = nullptr;
}

QXAudioDevice& QXAudioDevice::current() {
    if (installed) return *installed;
    auto& device = fromEnvironment();
    // The QPointer goes null when the device is destroyed, so a later call makes a new one.
    if (!device) {
        device = make(qEnvironmentVariable("QXPHONE_AUDIO")).release();
        device->setParent(QCoreApplication::instance());
    }
    return *device;
}

void QXAudioDevice::install(QXAudioDevice* device) { installed = device; }

void QXAudioDevice::finishOnce(Done& done, bool ok) {
    if (!done) return;
    // The callback is moved out and cleared before it runs, so a second finish, even one reached
    // from inside the callback, does nothing.
    Done call = std::move(done);
    done = nullptr;
    call(ok);
}

std::unique_ptr<QXAudioDevice> QXAudioDevice::make(const QString& choice) {
    static const QString kCommand = QStringLiteral("command:");
    if (choice.startsWith(kCommand) && choice.size() > kCommand.size())
        return std::make_unique<QXCommandAudioDevice>(choice.mid(kCommand.size()));
    const bool manualClock = dynamic_cast<pf::ManualClock*>(&pf::Clock::current()) != nullptr;
    const bool wantDevice = choice == QLatin1String("device") || (choice.isEmpty() && !manualClock);
    if (wantDevice && QXQtAudioDevice::isAvailable()) return std::make_unique<QXQtAudioDevice>();
    if (wantDevice) qDebug() << "No sound card support built in; the card reader is simulated";
    return std::make_unique<QXVirtualCardReader>();
}
