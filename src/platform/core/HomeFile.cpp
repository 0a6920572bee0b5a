#include "HomeFile.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace pf {

namespace {
std::atomic<HomeFile::FullDisk> fullDisk{HomeFile::FullDisk::No};

bool fail(const QString& path, const QString& newFile, const QString& why) {
    QFile::remove(newFile);
    qWarning("%s could not be written (%s); it keeps what it held", qPrintable(path), qPrintable(why));
    return false;
}

// Sends what the file holds to the disk. The full-disk seam acts here, where a real one is
// first met by data that the writes only buffered.
bool flushToDisk(QFile& file, QString* why) {
    switch (fullDisk.load()) {
    case HomeFile::FullDisk::No:
        break;
    case HomeFile::FullDisk::Refused:
        file.resize(0);
        *why = QString::fromLocal8Bit(std::strerror(ENOSPC));
        return false;
    case HomeFile::FullDisk::Dropped:
        file.resize(0);
        return true;
    }
    // A file system without sync (EINVAL) has nothing more to send.
    if (::fsync(file.handle()) == 0 || errno == EINVAL) return true;
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool readsBackAs(const QString& path, const QByteArray& bytes) {
    QFile back(path);
    return back.open(QIODevice::ReadOnly) && back.readAll() == bytes && back.error() == QFileDevice::NoError;
}

// POSIX rename: replaces a file standing at to, and moves links and folders as they are.
bool renamed(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The rename is on the disk only once the folder that names the file is.
void syncFolderOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

bool HomeFile::write(const QString& path, const QByteArray& bytes) {
    // The new file sits beside the old one, so that the rename that replaces it is whole.
    const QString newFile = path + QStringLiteral(".new");
    QFile f(newFile);
    // Unbuffered: every write reaches the file system at once and answers for itself.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(path, newFile, f.errorString());
    if (f.write(bytes) != bytes.size()) return fail(path, newFile, f.errorString());
    QString why;
    if (!flushToDisk(f, &why)) return fail(path, newFile, why);
    f.close();
    if (f.error() != QFileDevice::NoError) return fail(path, newFile, f.errorString());
    if (!readsBackAs(newFile, bytes)) return fail(path, newFile, QStringLiteral("it did not read back as written"));
    if (!renamed(newFile, path)) return fail(path, newFile, QString::fromLocal8Bit(std::strerror(errno)));
    syncFolderOf(path);
    return true;
}

HomeFile::Contents HomeFile::read(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return {};
    QFile f(path);
    QString why;
    Contents c;
    if (info.isDir() || !f.open(QIODevice::ReadOnly)) {
        why = info.isDir() ? QStringLiteral("a folder stands in its place") : f.errorString();
    } else {
        c.bytes = f.readAll();
        if (f.error() != QFileDevice::NoError) why = f.errorString();
        else if (c.bytes.isEmpty()) why = QStringLiteral("it is empty");
    }
    f.close();
    if (why.isEmpty()) {
        c.state = State::Read;
        return c;
    }
    c.state = State::Damaged;
    c.bytes.clear();
    c.keptAs = keepAside(path, why);
    return c;
}

QString HomeFile::keepAside(const QString& path, const QString& why) {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    // Moved, not copied: the next write must not meet it, and nothing of it is lost.
    const bool moved = renamed(path, kept) || (QFile::copy(path, kept) && (QFile::remove(path), true));
    if (!moved) kept.clear();
    qWarning("%s is damaged (%s); %s", qPrintable(path), qPrintable(why),
             moved ? qPrintable(QStringLiteral("kept as ") + kept) : "it could not be kept aside");
    return kept;
}

bool HomeFile::remove(const QString& path) {
    return QFile::remove(path) || !(QFileInfo::exists(path) || QFileInfo(path).isSymLink());
}

void HomeFile::setFullDiskForTesting(FullDisk f) { fullDisk.store(f); }

HomeFile::FullDisk HomeFile::fullDiskForTesting() { return fullDisk.load(); }

} // namespace pf
