// The user-defaults file, read as at start-up from a home of the fuzzer's own.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include "FuzzInput.h"
#include "Paths.h"
#include "UserDefaults.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir home; // lives for the run
    pf::Paths::setHome(home.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString file = pf::Paths::dataDirectory() + "/userdefaults.dat";
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(fuzzBytes(data, size));
    }
    pf::UserDefaults::reset();
    pf::UserDefaults& defaults = pf::UserDefaults::standard();
    (void)defaults.stringForKey("currentloginSessionkey");
    (void)defaults.boolForKey("firstLaunch");
    defaults.setString("x", "fuzz"); // the next change writes a good file again
    pf::UserDefaults::reset();
    return 0;
}
