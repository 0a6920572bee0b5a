#include "HomeFile.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace pf {

namespace {
std::atomic<HomeFile::FullDisk> fullDisk{HomeFile::FullDisk::No};
std::atomic<bool> killedBeforeRename{false};

const QLatin1String kNewSuffix(".new");
const QLatin1String kDamagedMark(".damaged-");
constexpr qsizetype kStampLength = 15; // yyyyMMdd-HHmmss
// Every entry of a folder, links that lead nowhere or to themselves too.
constexpr QDir::Filters kEveryEntry = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;

QString newFileOf(const QString& path) { return path + kNewSuffix; }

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

// Folders tidied in this run.
QSet<QString>& tidiedFolders() {
    static QSet<QString> folders;
    return folders;
}

// Removes a file, link or folder kept aside; true when it is gone.
bool removeKept(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) return QDir(path).removeRecursively();
    return HomeFile::remove(path);
}

// Which damage of a file a kept-aside name holds: its stamp and its number within the second
// ("-2"); a database's journals kept with it ("-journal") share its key. Later sorts after.
struct DamageKey {
    QString stamp;
    int number = 1;
    friend bool operator<(const DamageKey& a, const DamageKey& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
    }
};

DamageKey damageKeyOf(const QString& afterMark) {
    DamageKey key{afterMark.left(kStampLength)};
    const QString rest = afterMark.mid(kStampLength);
    if (rest.startsWith(u'-')) {
        const QString digits = rest.mid(1).section(u'-', 0, 0);
        bool ok = false;
        const int n = digits.toInt(&ok);
        if (ok) key.number = n;
    }
    return key;
}

// The name path's damage of this second is kept under: numbered after every one kept in the
// same second (never below one that stays), so that the newest always sorts last.
QString newKeptName(const QString& path, const QString& stamp) {
    const QFileInfo info(path);
    const QString base = info.fileName() + kDamagedMark + stamp;
    int last = 0;
    for (const QString& name : info.dir().entryList({base + QStringLiteral("*")}, kEveryEntry))
        last = std::max(last, damageKeyOf(name.mid(name.lastIndexOf(kDamagedMark) + kDamagedMark.size())).number);
    return path + kDamagedMark + (last == 0 ? stamp : QStringLiteral("%1-%2").arg(stamp).arg(last + 1));
}

// A file of the folder that an interrupted write left: the old file beside it is whole.
void clearInterrupted(const QString& newFile) {
    if (HomeFile::remove(newFile)) {
        qInfo("%s was left by an interrupted write; removed", qPrintable(newFile));
        return;
    }
    // Something else in its place would stop every write of the file.
    if (QFileInfo(newFile).isDir()) (void)HomeFile::keepAside(newFile, QStringLiteral("a folder stands in its place"));
}

// Of each file's kept-aside damage, only the newest few stay.
void pruneKeptAside(const QDir& dir, const QStringList& names) {
    QMap<QString, QMap<DamageKey, QStringList>> byFile;
    for (const QString& name : names) {
        const qsizetype mark = name.lastIndexOf(kDamagedMark);
        byFile[name.left(mark)][damageKeyOf(name.mid(mark + kDamagedMark.size()))] << name;
    }
    for (const auto& damages : std::as_const(byFile)) {
        qsizetype older = damages.size() - HomeFile::KeptAsidePerFile;
        for (auto it = damages.begin(); older > 0; ++it, --older)
            for (const QString& name : *it)
                if (!removeKept(dir.filePath(name))) qWarning("%s could not be removed", qPrintable(dir.filePath(name)));
    }
}

// The first touch of a folder in a run clears what interrupted writes left there and the
// oldest damage kept aside.
void tidyFolderOf(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (tidiedFolders().contains(folder)) return;
    tidiedFolders().insert(folder);
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*") + kNewSuffix}, kEveryEntry))
        clearInterrupted(dir.filePath(name));
    pruneKeptAside(dir, dir.entryList({QStringLiteral("*") + kDamagedMark + QStringLiteral("*")}, kEveryEntry));
}

// Why the file at path cannot be read as a file of ours; empty when bytes holds it.
QString whyUnreadable(const QString& path, QByteArray* bytes) {
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("a folder stands in its place");
    if (!info.exists()) return QStringLiteral("a link that leads nowhere stands in its place");
    // A device or a pipe: opening one may never return.
    if (!info.isFile()) return QStringLiteral("it is not a file");
    if (info.size() > HomeFile::MaxSize) return QStringLiteral("it is larger than a file of ours ever is");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return f.errorString();
    *bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return f.errorString();
    if (bytes->isEmpty()) return QStringLiteral("it is empty");
    return {};
}
} // namespace

bool HomeFile::write(const QString& path, const QByteArray& bytes) {
    tidyFolderOf(path);
    // The new file sits beside the old one, so that the rename that replaces it is whole.
    const QString newFile = newFileOf(path);
    // A read takes a larger file for damage.
    if (bytes.size() > MaxSize) return fail(path, newFile, QStringLiteral("larger than a file of ours may be"));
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
    if (killedBeforeRename.load()) return false;
    if (!renamed(newFile, path)) return fail(path, newFile, QString::fromLocal8Bit(std::strerror(errno)));
    syncFolderOf(path);
    return true;
}

HomeFile::Contents HomeFile::read(const QString& path) {
    tidyFolderOf(path);
    if (!occupied(path)) return {};
    Contents c;
    const QString why = whyUnreadable(path, &c.bytes);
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
    tidyFolderOf(path);
    const QString kept = newKeptName(path, QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // Moved, not copied: the next write must not meet it, and nothing of it is lost.
    const bool moved = renamed(path, kept) || (QFile::copy(path, kept) && (QFile::remove(path), true));
    qWarning("%s is damaged (%s); %s", qPrintable(path), qPrintable(why),
             moved ? qPrintable(QStringLiteral("kept as ") + kept) : "it could not be kept aside");
    return moved ? kept : QString();
}

bool HomeFile::remove(const QString& path) { return QFile::remove(path) || !occupied(path); }

bool HomeFile::occupied(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

void HomeFile::forgetRunState() { tidiedFolders().clear(); }

void HomeFile::setFullDiskForTesting(FullDisk f) { fullDisk.store(f); }

HomeFile::FullDisk HomeFile::fullDiskForTesting() { return fullDisk.load(); }

void HomeFile::setKilledBeforeRenameForTesting(bool killed) { killedBeforeRename.store(killed); }

} // namespace pf
