#include "RuntimeDirectory.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

namespace pf {

namespace {
// A folder only this user can enter: a real folder (no link), the user's, mode 0700
// (set so when the user's folder has looser rights).
bool isPrivateFolder(const QByteArray& path) {
    struct stat st {};
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
    return (st.st_mode & 07777) == 0700 || chmod(path.constData(), 0700) == 0;
}
} // namespace

void RuntimeDirectory::provide() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QByteArray temp = QFile::encodeName(QDir::tempPath());
    QByteArray dir = temp + "/qxphone-runtime-" + QByteArray::number(qulonglong(geteuid()));
    mkdir(dir.constData(), 0700); // one already there is checked below
    if (!isPrivateFolder(dir)) {
        // The name is taken by something not ours alone: a fresh folder of our own.
        QByteArray fresh = temp + "/qxphone-runtime-XXXXXX";
        if (!mkdtemp(fresh.data())) return; // Qt then falls back to its own, and says so
        dir = fresh;
    }
    qputenv("XDG_RUNTIME_DIR", dir);
}

} // namespace pf
