#pragma once
#include <QByteArray>
#include <QString>

namespace pf {

// A file of the application's own in its home: written whole or not at all, and read so that an
// empty or unreadable file is never taken for "nothing stored".
//
// A write goes to a new file beside the old one; every write, the flush and the sync are checked,
// the new file is read back and compared (some file systems take bytes they later drop without a
// word), and only then does it replace the old one. QSaveFile is not enough for this: its flush
// happens inside close(), whose error is dropped before commit() looks, so on a full disk it
// renames an empty file over the old one and reports success.
class HomeFile {
public:
    enum class State { Absent, Read, Damaged };
    struct Contents {
        State state = State::Absent;
        QByteArray bytes; // when Read
        QString keptAs;   // when Damaged: where the damaged file was kept aside (may be empty)
    };

    // Writes all of bytes to path, or changes nothing: every write, the flush and the commit are
    // checked, and what reached the file is read back and compared. false: the old file (if any)
    // is untouched and a warning was printed once.
    [[nodiscard]] static bool write(const QString& path, const QByteArray& bytes);
    // Absent: no file (a first start). Damaged: empty, unopenable or unreadable; the file was
    // moved aside as "<path>.damaged-<stamp>" with one warning. Read: bytes holds it.
    static Contents read(const QString& path);
    // For a file that read fine but whose contents are unusable (bad magic, wrong types):
    // moves it aside the same way, one warning; returns where it went (empty when it could not).
    static QString keepAside(const QString& path, const QString& why);
    // Removes path; true when it is gone.
    static bool remove(const QString& path);

    // Test seam: the file system of every home file of this process is full. The bytes of a
    // write are taken into the buffer and refused when they are flushed: Refused says so at the
    // flush (as a full disk does); Dropped says nothing and loses them (as a file system that
    // hides the error does), which only the read-back finds. Reads are not affected.
    enum class FullDisk { No, Refused, Dropped };
    static void setFullDiskForTesting(FullDisk fullDisk);
    static FullDisk fullDiskForTesting();
    // Sets the full disk for the life of one scope, then clears it.
    class FullDiskScope {
    public:
        explicit FullDiskScope(FullDisk fullDisk = FullDisk::Refused) { setFullDiskForTesting(fullDisk); }
        ~FullDiskScope() { setFullDiskForTesting(FullDisk::No); }
        FullDiskScope(const FullDiskScope&) = delete;
        FullDiskScope& operator=(const FullDiskScope&) = delete;
    };
};

} // namespace pf
