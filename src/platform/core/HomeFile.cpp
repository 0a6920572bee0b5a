#include "HomeFile.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pf {

namespace {
std::atomic<HomeFile::FullDisk> fullDisk{HomeFile::FullDisk::No};

struct KillSeam {
    HomeFile::Kill at = HomeFile::Kill::No;
    HomeFile::Dies dies;
};
KillSeam& killSeam() {
    static KillSeam seam;
    return seam;
}

const QLatin1String kNewSuffix(".new");
const QLatin1String kDamagedMark(".damaged-");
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

// The kill seam: whether the work on path dies here.
bool dies(HomeFile::Kill at, const QString& path) {
    return killSeam().at == at && (!killSeam().dies || killSeam().dies(path));
}

// Whether the write of path dies here, its new file left as a kill leaves it.
bool killedAt(HomeFile::Kill at, QFile& newFile, const QString& path) {
    if (!dies(at, path)) return false;
    newFile.close();
    return true;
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

// Which damage of a file a kept-aside name holds: its stamp and its number within the second
// ("-2"); a database's journals kept with it ("-journal") share its key. Later sorts after.
struct DamageKey {
    QString stamp;
    int number = 1;
    friend bool operator<(const DamageKey& a, const DamageKey& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
    }
    friend bool operator==(const DamageKey&, const DamageKey&) = default;
};

// What a kept name takes after the file's own part, at most: the mark, the stamp, a number
// within the second and a companion's suffix ("-journal").
constexpr qsizetype kKeyRoom = 9 + 15 + 11 + 12;

// The part of a kept name that names the file: its name, or where that would make the kept name
// longer than a name may be (in bytes), its name cut where a character ends and a digest of
// the whole, so that two names cut alike keep their damage apart.
QString keptStem(const QString& fileName) {
    if (QFile::encodeName(fileName).size() + kKeyRoom <= NAME_MAX) return fileName;
    const QString digest = QLatin1Char('~') +
        QString::fromLatin1(QCryptographicHash::hash(fileName.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    QString stem = fileName;
    while (!stem.isEmpty() && QFile::encodeName(stem + digest).size() + kKeyRoom > NAME_MAX)
        stem.chop(stem.back().isLowSurrogate() && stem.size() > 1 ? 2 : 1);
    return stem + digest;
}

// The names damage of the file `fileName` is kept under; the key is in the match.
QRegularExpression keptNames(const QString& fileName) {
    const QString key = QStringLiteral("(\\d{8}-\\d{6})(?:-(\\d+))?(?:-[A-Za-z]+)?");
    return QRegularExpression(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(keptStem(fileName) + kDamagedMark) + key));
}

DamageKey damageKeyOf(const QRegularExpression& keptNames, const QString& name) {
    const QRegularExpressionMatch match = keptNames.match(name);
    return {match.captured(1), match.hasCaptured(2) ? match.captured(2).toInt() : 1};
}

// The name path's damage of this second is kept under: numbered after every one kept in the
// same second, so that the names of one clock's damage sort as they came.
QString newKeptName(const QString& path, const QString& stamp) {
    const QString fileName = QFileInfo(path).fileName();
    const QRegularExpression names = keptNames(fileName);
    int last = 0;
    for (const QString& name : HomeFile::keptAside(path))
        if (const DamageKey key = damageKeyOf(names, name); key.stamp == stamp) last = std::max(last, key.number);
    return path.chopped(fileName.size()) + keptStem(fileName) + kDamagedMark +
           (last == 0 ? stamp : QStringLiteral("%1-%2").arg(stamp).arg(last + 1));
}

// Clears a new file's name of what stands there: a file, a pipe or a link goes (never what a
// link leads to), said as `found`; a folder is kept aside. False when something still stands there.
bool clearNewFileName(const QString& newFile, const char* found, QtMsgType level) {
    if (HomeFile::remove(newFile)) {
        const QByteArray said = QStringLiteral("%1 %2; removed").arg(newFile, QLatin1String(found)).toLocal8Bit();
        if (level == QtInfoMsg) qInfo("%s", said.constData());
        else qWarning("%s", said.constData());
        return true;
    }
    const QFileInfo info(newFile);
    if (info.isDir() && !info.isSymLink())
        (void)HomeFile::keepAside(newFile, QStringLiteral("a folder stands in its place"));
    return !HomeFile::occupied(newFile);
}

// A file of the folder that an interrupted write left: the old file beside it is whole.
// Something else in its place would stop every write of the file.
void clearInterrupted(const QString& newFile) {
    (void)clearNewFileName(newFile, "was left by an interrupted write", QtInfoMsg);
}

// Of path's damage kept aside, the one just kept (`kept`) stays, whatever its stamp says, and
// of the others only the latest named.
void pruneKeptAside(const QString& path, const QString& kept) {
    const QFileInfo info(path);
    const QRegularExpression names = keptNames(info.fileName());
    const DamageKey keep = damageKeyOf(names, QFileInfo(kept).fileName());
    QMap<DamageKey, QStringList> others;
    for (const QString& name : HomeFile::keptAside(path))
        if (const DamageKey key = damageKeyOf(names, name); !(key == keep)) others[key] << name;
    qsizetype older = others.size() - (HomeFile::KeptAsidePerFile - 1);
    for (auto it = others.cbegin(); older > 0; ++it, --older)
        for (const QString& name : *it)
            if (const QString file = info.dir().filePath(name); !HomeFile::clear(file))
                qWarning("%s could not be removed", qPrintable(file));
}

// The first touch of a folder in a run clears what interrupted writes left there.
void tidyFolderOf(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (tidiedFolders().contains(folder)) return;
    tidiedFolders().insert(folder);
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*") + kNewSuffix}, kEveryEntry))
        clearInterrupted(dir.filePath(name));
}

// At most `limit` bytes of the file, however long it reads: a file may say it is smaller than
// it is (a link to /proc/self/pagemap says 0 and reads on for hundreds of gigabytes).
QByteArray readAtMost(QFile& file, qint64 limit) {
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min(file.size() + 1, limit)));
    char chunk[64 * 1024];
    while (bytes.size() < limit) {
        const qint64 n = file.read(chunk, std::min<qint64>(sizeof chunk, limit - bytes.size()));
        if (n <= 0) break;
        bytes.append(chunk, qsizetype(n));
    }
    return bytes;
}

const QLatin1String kLarger("it is larger than a file of ours ever is");

// Why the file at path cannot be read as a file of ours; empty when bytes holds it.
QString whyUnreadable(const QString& path, qint64 maxSize, QByteArray* bytes) {
    if (QString why = HomeFile::whyNoFile(path, maxSize); !why.isEmpty()) return why;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return f.errorString();
    *bytes = readAtMost(f, maxSize + 1);
    if (f.error() != QFileDevice::NoError) return f.errorString();
    if (bytes->size() > maxSize) return kLarger;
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
    // The new file is made new, never opened where it stands: what stands at its name after the
    // folder's tidy is none of ours, and a link there would lead the write out of the home.
    if (HomeFile::occupied(newFile) && !clearNewFileName(newFile, "stood where a new file is made", QtWarningMsg))
        return fail(path, newFile, QStringLiteral("its new file's name is taken"));
    QFile f(newFile);
    // Unbuffered: every write reaches the file system at once and answers for itself.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return fail(path, newFile, f.errorString());
    if (f.write(bytes) != bytes.size()) return fail(path, newFile, f.errorString());
    if (killedAt(Kill::AtFlush, f, path)) return false;
    QString why;
    if (!flushToDisk(f, &why)) return fail(path, newFile, why);
    f.close();
    if (f.error() != QFileDevice::NoError) return fail(path, newFile, f.errorString());
    if (!readsBackAs(newFile, bytes)) return fail(path, newFile, QStringLiteral("it did not read back as written"));
    if (killedAt(Kill::BeforeRename, f, path)) return false;
    if (!renamed(newFile, path)) return fail(path, newFile, QString::fromLocal8Bit(std::strerror(errno)));
    syncFolderOf(path);
    return true;
}

HomeFile::Contents HomeFile::read(const QString& path, OnDamage onDamage, qint64 maxSize) {
    tidyFolderOf(path);
    if (!occupied(path)) return {};
    Contents c;
    c.why = whyUnreadable(path, maxSize, &c.bytes);
    if (c.why.isEmpty()) {
        c.state = State::Read;
        return c;
    }
    c.state = State::Damaged;
    c.bytes.clear();
    if (onDamage == OnDamage::KeepAside) c.keptAs = keepAside(path, c.why);
    return c;
}

QString HomeFile::keepAside(const QString& path, const QString& why, const QStringList& companions) {
    tidyFolderOf(path);
    const QString kept = newKeptName(path, QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // Its companions first: a kill before the file goes then leaves it with none beside it,
    // never one beside a new file (SQLite would play an old journal into a new database).
    for (const QString& suffix : companions) {
        if (!occupied(path + suffix) || renamed(path + suffix, kept + suffix)) continue;
        qWarning("%s is damaged (%s); it could not be kept aside: %s stays beside it", qPrintable(path),
                 qPrintable(why), qPrintable(path + suffix));
        return {};
    }
    if (dies(Kill::KeepingAside, path)) return {};
    // Moved, never copied: the next write must not meet it, nothing of it is lost, and nothing
    // is opened (a pipe would wait for a writer). A rename in its own folder fails only where
    // a copy and a removal there would fail too.
    const bool moved = renamed(path, kept);
    qWarning("%s is damaged (%s); %s", qPrintable(path), qPrintable(why),
             moved ? qPrintable(QStringLiteral("kept as ") + kept) : "it could not be kept aside");
    if (!moved) return {};
    pruneKeptAside(path, kept);
    return kept;
}

QStringList HomeFile::keptAside(const QString& path) {
    const QFileInfo info(path);
    const QRegularExpression kept = keptNames(info.fileName());
    QStringList names;
    // Listed whole and matched here: a file's name may hold what a name filter reads as a pattern.
    for (const QString& name : info.dir().entryList(kEveryEntry))
        if (kept.match(name).hasMatch()) names << name;
    return names;
}

QString HomeFile::whyNoFile(const QString& path, qint64 maxSize) {
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("a folder stands in its place");
    if (!info.exists()) return QStringLiteral("a link that leads nowhere stands in its place");
    // A device or a pipe: opening one may never return.
    if (!info.isFile()) return QStringLiteral("it is not a file");
    if (info.size() > maxSize) return kLarger;
    return {};
}

QString HomeFile::notAFolderOnTheWay(const QString& root, const QString& path, QString* why) {
    const QStringList way = path.mid(root.size() + 1).split(QLatin1Char('/'));
    QString place = root;
    for (qsizetype i = 0; i + 1 < way.size(); ++i) {
        place += QLatin1Char('/') + way[i];
        struct stat info;
        // Missing, the rest of the way is made as folders; unseen, the open that follows fails.
        if (::lstat(QFile::encodeName(place).constData(), &info) != 0) return {};
        if (S_ISDIR(info.st_mode)) continue;
        *why = S_ISLNK(info.st_mode) ? QStringLiteral("a link stands in its place")
                                     : QStringLiteral("something that is no folder stands in its place");
        return place;
    }
    return {};
}

bool HomeFile::move(const QString& from, const QString& to) {
    if (!renamed(from, to)) return false;
    syncFolderOf(to);
    return true;
}

bool HomeFile::remove(const QString& path) { return QFile::remove(path) || !occupied(path); }

bool HomeFile::clear(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) return QDir(path).removeRecursively();
    return remove(path);
}

bool HomeFile::occupied(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

void HomeFile::forgetRunState() { tidiedFolders().clear(); }

void HomeFile::setFullDiskForTesting(FullDisk f) { fullDisk.store(f); }

HomeFile::FullDisk HomeFile::fullDiskForTesting() { return fullDisk.load(); }

void HomeFile::setKilledForTesting(Kill kill, Dies dies) { killSeam() = {kill, std::move(dies)}; }

HomeFile::Kill HomeFile::killedForTesting() { return killSeam().at; }

} // namespace pf
