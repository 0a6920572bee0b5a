/*
 * Lays each kind of damage at a file's place, and describes what stands at a path without opening
 * it. Pipes laid by a damage are kept in a process-wide list, so their writers outlive the call
 * that laid them until releasePipes() frees them. pipeOpened() asks each pipe whether a reader
 * came. placeOf() and placesUnder() let a test compare a place before and after, by kind, link
 * target, size and digest.
 */
#include "HomeDamage.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "PipeInPlace.h"

namespace {
// Two to the 40th bytes, one TiB.
constexpr qint64 kSparseSize = qint64(1) << 40; // far past what any file of the home may hold
// Files above 1 MiB are described by their size alone, which keeps placeOf() from reading the
// sparse file whole.
constexpr qint64 kDigestedUpTo = qint64(1) << 20;

std::vector<std::unique_ptr<PipeInPlace>>& laidPipes() {
    static std::vector<std::unique_ptr<PipeInPlace>> pipes;
    return pipes;
}
} // namespace

const QList<HomeDamage>& HomeDamage::all() {
    static const QList<HomeDamage> damages = {
        {"empty", [](const QString& p, const QByteArray&) { lay(p, {}); }, false},
        {"cut", [](const QString& p, const QByteArray& whole) { lay(p, whole.left(whole.size() / 2)); }, true},
        {"trailing bytes",
         [](const QString& p, const QByteArray& whole) { lay(p, whole + QByteArray(64, '\xA5')); },
         true},
        // A sound file of another kind.
        {"wrong type", [](const QString& p, const QByteArray&) { lay(p, R"({"kind":"another file"})"); }, true},
        {"random bytes",
         [](const QString& p, const QByteArray&) {
             // A fixed seed lays the same 4096 bytes on every run, so a failure repeats.
             QRandomGenerator random(64);
             QByteArray noise(4096, 0);
             for (char& c : noise) c = char(random.bounded(256));
             lay(p, noise);
         },
         true},
        {"a folder in its place",
         [](const QString& p, const QByteArray&) {
             clear(p);
             ASSERT_TRUE(QDir().mkpath(p));
             // Opening it to write creates an empty file, so the folder is not empty.
             QFile inside(p + "/left");
             ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
         },
         false},
        {"a link that leads nowhere",
         [](const QString& p, const QByteArray&) {
             clear(p);
             ASSERT_TRUE(QFile::link(p + ".gone", p));
         },
         false},
        {"unreadable (a link to itself)",
         [](const QString& p, const QByteArray&) {
             clear(p);
             // Opening it fails with too many levels of links.
             ASSERT_TRUE(QFile::link(p, p));
         },
         false},
        {"a link to a device",
         [](const QString& p, const QByteArray&) {
             clear(p);
             ASSERT_TRUE(QFile::link("/dev/null", p));
         },
         false},
        {"a pipe",
         [](const QString& p, const QByteArray&) {
             clear(p);
             // Kept in the list, the pipe and its writer live on after this lambda returns.
             laidPipes().push_back(std::make_unique<PipeInPlace>(p));
         },
         false},
        // Sparse: it takes no room on the disk, yet reading it whole would take more memory than any machine has.
        {"larger than any file of ours",
         [](const QString& p, const QByteArray&) {
             clear(p);
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(f.resize(kSparseSize));
         },
         false},
    };
    return damages;
}

bool HomeDamage::pipeOpened() {
    return std::any_of(laidPipes().begin(), laidPipes().end(), [](const auto& pipe) { return pipe->opened(); });
}

void HomeDamage::releasePipes() { laidPipes().clear(); }

QList<HomeDamage> HomeDamage::foundByTheReader() {
    QList<HomeDamage> found;
    for (const HomeDamage& d : all())
        if (!d.leavesBytes) found << d;
    return found;
}

void HomeDamage::clear(const QString& path) {
    const QFileInfo info(path);
    // A link to a folder is removed as a link, never followed into the folder it names.
    if (info.isDir() && !info.isSymLink()) QDir(path).removeRecursively();
    else QFile::remove(path);
}

void HomeDamage::lay(const QString& path, const QByteArray& bytes) {
    clear(path);
    QFile f(path);
    // An ASSERT in a void function returns from lay() alone; the caller goes on after the failure
    // is recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString HomeDamage::placeOf(const QString& path) {
    struct stat info;
    // lstat reads the place itself, so a link is described rather than its target, and a pipe is
    // never opened.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return QStringLiteral("nothing");
    if (S_ISDIR(info.st_mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(info.st_mode)) return QStringLiteral("a pipe");
    if (S_ISLNK(info.st_mode)) {
        QByteArray target(4096, 0);
        // readlink writes no terminating zero and returns -1 on failure. left(max(n, 0)) keeps
        // just the bytes it wrote, so a failed read gives "a link to " alone.
        const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target.data(), target.size());
        return QStringLiteral("a link to ") + QFile::decodeName(target.left(qMax<ssize_t>(n, 0)));
    }
    if (!S_ISREG(info.st_mode)) return QStringLiteral("something else");
    QString place = QStringLiteral("a file of %1 bytes").arg(info.st_size);
    QFile f(path);
    // The 1 TiB sparse file stops here with its size only, and so does a file that will not open.
    if (info.st_size > kDigestedUpTo || !f.open(QIODevice::ReadOnly)) return place;
    return place + QStringLiteral(", ") +
           QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
}

QStringList HomeDamage::placesUnder(const QString& folder) {
    QStringList places;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        places << file + ": " + placeOf(file) + " modified " + QFileInfo(file).lastModified().toString(Qt::ISODateWithMs);
    }
    // Sorted so that two listings of the same tree compare equal, whatever order the iterator
    // took.
    places.sort();
    return places;
}
