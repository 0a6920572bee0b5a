#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace pf {

// A file of the application's own in its home: written whole or not at all, and read so that an
// empty or unreadable file is never taken for "nothing stored".
//
// A write goes to a new file beside the old one ("<path>.new"); every write, the flush and the sync are checked,
// the new file is read back and compared (some file systems take bytes they later drop without a
// word), and only then does it replace the old one. QSaveFile is not enough for this: its flush
// happens inside close(), whose error is dropped before commit() looks, so on a full disk it
// renames an empty file over the old one and reports success.
//
// The first time a run touches a folder through this class, the folder is tidied: a "<file>.new"
// that an interrupted write left goes (the old file is whole beside it). Tidying at the first
// touch, not by a walk of the home at start, costs one listing of each folder the run uses, never
// of the caches' large folders it does not, and needs no list of where the home keeps its files.
class HomeFile {
public:
    // How many damaged files of each file stay kept aside: each time one is kept, the oldest
    // others go. The one just kept always stays, whatever the stamps in the names say (a clock
    // set back stamps it before those kept earlier).
    static constexpr int KeptAsidePerFile = 3;
    // No file of ours is larger (none written whole comes near it): a larger one is damage, kept
    // aside unread, so that a huge file can never take the memory of a start.
    static constexpr qint64 MaxSize = qint64(64) << 20;

    enum class State { Absent, Read, Damaged };
    struct Contents {
        State state = State::Absent;
        QByteArray bytes; // when Read
        QString keptAs;   // when Damaged: where the damaged file was kept aside (may be empty)
        QString why;      // when Damaged: what is wrong with it
    };
    // What a read does with a damaged file: keeps it aside at once, or leaves it where it is, for
    // an owner who must first write down elsewhere that it was found (keepAside then).
    enum class OnDamage { KeepAside, LeaveInPlace };

    // Writes all of bytes to path, or changes nothing: every write, the flush and the commit are
    // checked, and what reached the file is read back and compared. false: the old file (if any)
    // is untouched and a warning was printed once. More than MaxSize bytes are never written.
    [[nodiscard]] static bool write(const QString& path, const QByteArray& bytes);
    // Absent: no file (a first start). Damaged: empty, unopenable or unreadable, larger than
    // maxSize, or not a file at all (a folder, a device, a pipe, a link that leads nowhere);
    // unless left in place, it was moved aside as "<path>.damaged-<stamp>" with one warning.
    // Read: bytes holds it. Nothing but a file is opened, and no more than maxSize + 1 bytes
    // are read, whatever size the file says it has.
    static Contents read(const QString& path, OnDamage onDamage = OnDamage::KeepAside, qint64 maxSize = MaxSize);
    // For a file that read fine but whose contents are unusable (bad magic, wrong types):
    // moves it aside the same way, one warning; returns where it went (empty when it could not).
    // Nothing is copied, so nothing is opened. Where "<name>.damaged-<stamp>" would be longer
    // than a name may be, the name is cut and a digest of the whole told apart. Companions are
    // files that go with it ("<path>-journal"): each goes first, as "<kept>-journal", so that
    // no kill leaves one beside a new file; when one cannot, the file stays.
    static QString keepAside(const QString& path, const QString& why, const QStringList& companions = {});
    // For a file its owner reads by other means (a database): why what stands at path is no
    // file of ours, found without opening it: a folder, a link that leads nowhere, no file at
    // all (a device, a pipe) or a file that says it is larger than maxSize. Empty when it may be one.
    static QString whyNoFile(const QString& path, qint64 maxSize = MaxSize);
    // For a file whose way from the folder `root` must be folders of the home (a database its
    // owner opens by a path that no link may lead out of): the first place below root on the
    // way to path's folder where something stands that is no folder of its own, looked at
    // without following a link (a link, whatever it leads to; a file, a device), with why.
    // Empty when each stands as a folder, or is missing (a way that may be made). Root is taken
    // as it stands; path lies below it.
    static QString notAFolderOnTheWay(const QString& root, const QString& path, QString* why);
    // The names of path's damage kept aside (in its folder), in no order.
    static QStringList keptAside(const QString& path);
    // Moves what stands at from to `to` in one step (a kill leaves it under one name or the
    // other), on the disk once it returns; true when it moved. Whatever stood at `to` is replaced.
    static bool move(const QString& from, const QString& to);
    // Removes path; true when it is gone.
    static bool remove(const QString& path);
    // Removes whatever stands at path: a file, a link (never what it leads to), a folder with
    // all it holds; true when nothing stands there.
    static bool clear(const QString& path);
    // Something stands at path: a file, a folder, a device, or a link (even one leading nowhere).
    static bool occupied(const QString& path);
    // Forgets which folders this run has tidied (tests: the next touch is a new start's).
    static void forgetRunState();

    // Test seam: the file system of every home file of this process is full. The bytes of a
    // write are taken into the buffer and refused when they are flushed: Refused says so at the
    // flush (as a full disk does); Dropped says nothing and loses them (as a file system that
    // hides the error does), which only the read-back finds. Reads are not affected.
    enum class FullDisk { No, Refused, Dropped };
    static void setFullDiskForTesting(FullDisk fullDisk);
    static FullDisk fullDiskForTesting();
    // Test seam: the process is killed in the middle of a whole-file write: at its flush (the new
    // file written, not yet synced), or once the new file is on the disk and before it takes the
    // old one's place; or while a file is kept aside, once its companions are and before it is.
    // `dies` is asked there with the file's path (none: every one dies); a write that dies
    // returns false, keeping aside that dies returns no name, and either leaves the home as the
    // kill would; `dies` may take what the disk holds at that moment before it answers.
    enum class Kill { No, AtFlush, BeforeRename, KeepingAside };
    using Dies = std::function<bool(const QString& path)>;
    static void setKilledForTesting(Kill kill, Dies dies = {});
    static Kill killedForTesting();
    // Sets the full disk for the life of one scope, then clears it.
    class FullDiskScope {
    public:
        explicit FullDiskScope(FullDisk fullDisk = FullDisk::Refused) { setFullDiskForTesting(fullDisk); }
        ~FullDiskScope() { setFullDiskForTesting(FullDisk::No); }
        FullDiskScope(const FullDiskScope&) = delete;
        FullDiskScope& operator=(const FullDiskScope&) = delete;
    };
    // Kills writes at one point for the life of one scope.
    class KilledScope {
    public:
        explicit KilledScope(Kill kill = Kill::BeforeRename, Dies dies = {}) {
            setKilledForTesting(kill, std::move(dies));
        }
        ~KilledScope() { setKilledForTesting(Kill::No); }
        KilledScope(const KilledScope&) = delete;
        KilledScope& operator=(const KilledScope&) = delete;
    };
};

} // namespace pf
