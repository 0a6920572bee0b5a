// Files of the application's own in its home: written whole or not at all, read so that damage
// is never taken for "nothing stored".
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <termios.h>
#include <unistd.h>
#include "FullFileSystem.h"
#include "HomeDamage.h"
#include "MemoryCeiling.h"
#include "PipeInPlace.h"
#include "QxTest.h"
#include "QtPrinters.h"
#include "HomeFile.h"

using pf::HomeFile;

namespace {
class HomeFileTest : public QxTest {
protected:
    QString path() const { return home() + "/state.dat"; }
    static QByteArray contentsOf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static void put(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Everything in the folder of file beside the file itself.
    static QStringList besides(const QString& file) {
        const QFileInfo info(file);
        QStringList all = info.dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        all.removeAll(info.fileName());
        return all;
    }
};

// Things that are not files, standing in a file's place. Opening one may never return (a pipe
// waits for a writer, a terminal for a line): each is made so that a read that opened it would
// get "opened" and an end at once, and so come back as read instead of hanging, where a read
// that leaves it alone comes back with damage.

// A device linked in the file's place: a terminal, which any process may open (a device node
// of its own takes privileges), with "opened" already typed on it.
class TerminalInPlace {
public:
    explicit TerminalInPlace(const QString& path) : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) { place(path); }
    ~TerminalInPlace() {
        if (master_ >= 0) ::close(master_);
    }
    TerminalInPlace(const TerminalInPlace&) = delete;
    TerminalInPlace& operator=(const TerminalInPlace&) = delete;

private:
    void place(const QString& path) {
        ASSERT_GE(master_, 0) << std::strerror(errno);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        // Raw, and a read that finds nothing returns at once: "opened", then an end, for ever.
        termios mode{};
        ASSERT_EQ(::tcgetattr(master_, &mode), 0);
        ::cfmakeraw(&mode);
        mode.c_cc[VMIN] = 0;
        mode.c_cc[VTIME] = 0;
        ASSERT_EQ(::tcsetattr(master_, TCSANOW, &mode), 0);
        ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(::ptsname(master_)), path));
        ASSERT_EQ(::write(master_, "opened", 6), 6);
    }
    int master_;
};

} // namespace

TEST_F(HomeFileTest, WrittenBytesReadBackWholeAndNoFileIsAFirstStart) {
    EXPECT_EQ(HomeFile::read(path()).state, HomeFile::State::Absent);
    EXPECT_TRUE(besides(path()).isEmpty()) << "a first start keeps nothing aside";
    const QByteArray first("first \0 version", 15);
    ASSERT_TRUE(HomeFile::write(path(), first));
    ASSERT_TRUE(HomeFile::write(path(), "second"));
    const HomeFile::Contents c = HomeFile::read(path());
    EXPECT_EQ(c.state, HomeFile::State::Read);
    EXPECT_EQ(c.bytes, "second");
    EXPECT_TRUE(besides(path()).isEmpty()) << "no new or damaged file is left beside it";
    EXPECT_TRUE(HomeFile::remove(path()));
    EXPECT_TRUE(HomeFile::remove(path())) << "a file that is not there is gone";
    EXPECT_EQ(HomeFile::read(path()).state, HomeFile::State::Absent);
}

// An empty or unreadable file is damage, as is one larger than any of ours (never read) or
// anything that is not a file: it goes aside as it lay, or stays in place for an owner who asks
// so, and the next write starts anew.
TEST_F(HomeFileTest, AnEmptyOrUnreadableFileIsDamageKeptAside) {
    for (const HomeDamage& damage : HomeDamage::foundByTheReader()) {
        SCOPED_TRACE(damage.name);
        damage.apply(path(), {});
        const QString laid = HomeDamage::placeOf(path());
        const HomeFile::Contents found = HomeFile::read(path(), HomeFile::OnDamage::LeaveInPlace);
        EXPECT_EQ(found.state, HomeFile::State::Damaged);
        EXPECT_FALSE(found.why.isEmpty());
        EXPECT_TRUE(found.keptAs.isEmpty());
        EXPECT_EQ(HomeDamage::placeOf(path()), laid) << "left in place";

        const HomeFile::Contents read = HomeFile::read(path());
        EXPECT_EQ(read.state, HomeFile::State::Damaged);
        EXPECT_TRUE(read.bytes.isEmpty());
        ASSERT_FALSE(read.keptAs.isEmpty());
        EXPECT_TRUE(read.keptAs.startsWith(path() + ".damaged-")) << read.keptAs.toStdString();
        EXPECT_EQ(HomeDamage::placeOf(read.keptAs), laid);
        EXPECT_FALSE(HomeFile::occupied(path())) << "moved, not copied";
        EXPECT_TRUE(HomeFile::write(path(), "anew"));
        EXPECT_EQ(HomeFile::read(path()).bytes, "anew");
        HomeFile::remove(path());
    }
    EXPECT_EQ(HomeFile::keptAside(path()).size(), HomeFile::KeptAsidePerFile);
    EXPECT_FALSE(HomeDamage::pipeOpened());
}

// A pipe or a device in a file's place is damage and never opened: each is made so that a
// read that opened it would come back at once with "opened", never hang.
TEST_F(HomeFileTest, APipeOrADeviceInAFilesPlaceIsNeverOpened) {
    using Standing = std::shared_ptr<void>; // what must live while the file is read
    std::shared_ptr<PipeInPlace> pipe;
    const struct { const char* name; std::function<Standing(const QString&)> lay; } cases[] = {
        {"a named pipe", [&pipe](const QString& p) { return Standing(pipe = std::make_shared<PipeInPlace>(p)); }},
        {"a device", [](const QString& p) { return Standing(std::make_shared<TerminalInPlace>(p)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Standing standing = c.lay(path());
        const HomeFile::Contents read = HomeFile::read(path());
        EXPECT_EQ(read.state, HomeFile::State::Damaged);
        EXPECT_TRUE(read.bytes.isEmpty());
        EXPECT_TRUE(read.keptAs.startsWith(path() + ".damaged-")) << read.keptAs.toStdString();
        EXPECT_FALSE(HomeFile::occupied(path())) << "moved, not copied";
        HomeFile::remove(path());
    }
    ASSERT_TRUE(pipe);
    EXPECT_FALSE(pipe->opened());
}

// A file may say it is smaller than it reads: a link to /proc/self/pagemap says 0 bytes and
// reads on for hundreds of gigabytes. No more than one byte past the bound is read (the
// ceiling makes a read without end fail at once): it is damage, kept aside as the link it is.
TEST_F(HomeFileTest, AFileThatReadsOnPastWhatItSaysIsReadNoFurtherThanTheBound) {
    ASSERT_TRUE(QFile::link("/proc/self/pagemap", path()));
    ASSERT_EQ(QFileInfo(path()).size(), 0);
    HomeFile::Contents read;
    {
        MemoryCeiling ceiling(qint64(1) << 30);
        EXPECT_NO_THROW(read = HomeFile::read(path()));
    }
    EXPECT_EQ(read.state, HomeFile::State::Damaged);
    EXPECT_TRUE(read.bytes.isEmpty());
    EXPECT_EQ(HomeDamage::placeOf(read.keptAs), "a link to /proc/self/pagemap");
    EXPECT_FALSE(HomeFile::occupied(path()));
}

// A name with no room for ".damaged-<stamp>" (a name holds 255 bytes, and a character of an
// account's name may take three): its damage is kept aside under the name cut, with a
// digest of the whole, and pruned as any other's; a second name that starts alike keeps its
// damage apart. Nothing in its place is opened to keep it.
TEST_F(HomeFileTest, DamageOfAFileWithALongNameIsKeptAsideUnderAShorterName) {
    const QString account = "openFaultReport_" + QString(74, QChar(0x7535)); // 16 + 222 bytes
    const QString file = home() + "/" + account + ".json";
    const QString twin = home() + "/" + account + ".photo.jpg";
    ASSERT_LE(QFile::encodeName(QFileInfo(twin).fileName()).size(), 255);
    ASSERT_TRUE(HomeFile::write(file, "whole"));
    for (const HomeDamage& damage : HomeDamage::foundByTheReader()) {
        SCOPED_TRACE(damage.name);
        damage.apply(file, "whole");
        const QString laid = HomeDamage::placeOf(file);
        const HomeFile::Contents read = HomeFile::read(file);
        EXPECT_EQ(read.state, HomeFile::State::Damaged);
        ASSERT_FALSE(read.keptAs.isEmpty());
        EXPECT_LE(QFile::encodeName(QFileInfo(read.keptAs).fileName()).size(), 255);
        EXPECT_EQ(HomeDamage::placeOf(read.keptAs), laid);
        EXPECT_FALSE(HomeFile::occupied(file));
        EXPECT_TRUE(HomeFile::keptAside(file).contains(QFileInfo(read.keptAs).fileName()));
    }
    EXPECT_FALSE(HomeDamage::pipeOpened());
    EXPECT_EQ(HomeFile::keptAside(file).size(), HomeFile::KeptAsidePerFile);
    ASSERT_TRUE(HomeFile::write(twin, "whole"));
    EXPECT_FALSE(HomeFile::keepAside(twin, "bad magic").isEmpty());
    EXPECT_EQ(HomeFile::keptAside(twin).size(), 1);
    EXPECT_EQ(HomeFile::keptAside(file).size(), HomeFile::KeptAsidePerFile);
}

// Of a file's damage kept aside, the one just kept stays, also when those kept before carry
// later stamps (a clock set back); a file named only like one kept aside is no damage.
TEST_F(HomeFileTest, TheDamageJustKeptStaysWhateverTheStampsOfThoseBefore) {
    const QStringList earlier = {path() + ".damaged-20991231-235957", path() + ".damaged-20991231-235958",
                                 path() + ".damaged-20991231-235959"};
    for (const QString& file : earlier) put(file, "kept earlier");
    const QString lookalike = path() + ".damaged-1.json";
    put(lookalike, "another file");
    put(path(), {});
    const HomeFile::Contents read = HomeFile::read(path());
    ASSERT_FALSE(read.keptAs.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(read.keptAs)) << "the newest damage stays";
    EXPECT_EQ(HomeFile::keptAside(path()).size(), HomeFile::KeptAsidePerFile);
    EXPECT_FALSE(QFileInfo::exists(earlier.first()));
    EXPECT_EQ(contentsOf(lookalike), "another file");
}

// No file of ours is ever written larger than a read takes for damage.
TEST_F(HomeFileTest, AWriteLargerThanAnyFileOfOursIsRefused) {
    ASSERT_TRUE(HomeFile::write(path(), "old"));
    QByteArray larger;
    larger.resize(HomeFile::MaxSize + 1); // never filled: its pages are never touched
    EXPECT_FALSE(HomeFile::write(path(), larger));
    EXPECT_EQ(contentsOf(path()), "old");
    EXPECT_TRUE(besides(path()).isEmpty());
}

TEST_F(HomeFileTest, AReadableFileWithUnusableContentsIsKeptAsideOnRequest) {
    ASSERT_TRUE(HomeFile::write(path(), "not what it must be"));
    const QString first = HomeFile::keepAside(path(), "bad magic");
    ASSERT_TRUE(HomeFile::write(path(), "again"));
    const QString second = HomeFile::keepAside(path(), "bad magic");
    EXPECT_NE(first, second) << "a second damage within the second keeps the first";
    EXPECT_EQ(contentsOf(first), "not what it must be");
    EXPECT_EQ(contentsOf(second), "again");
    EXPECT_EQ(HomeFile::read(path()).state, HomeFile::State::Absent);
}

// A write that does not reach the disk whole says so and leaves the old file as it was,
// wherever it fails: at the write, only at the flush (said or hidden), or at the rename.
TEST_F(HomeFileTest, AWriteThatDoesNotReachTheDiskFailsAndLeavesTheOldFile) {
    const QByteArray old("the old contents");
    const QByteArray next(3000, 'n');
    struct Case {
        const char* name;
        HomeFile::FullDisk fullDisk;
        QString target;
        bool oldFile; // an old file stands there
    };
    const QString folder = home() + "/folder.dat";
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile(folder + "/inside").open(QIODevice::WriteOnly));
    const Case cases[] = {
        {"refused at the flush", HomeFile::FullDisk::Refused, path(), true},
        {"dropped at the flush without a word", HomeFile::FullDisk::Dropped, path(), true},
        {"its folder is gone", HomeFile::FullDisk::No, home() + "/gone/state.dat", false},
        {"a folder stands where it goes", HomeFile::FullDisk::No, folder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.oldFile) {
            ASSERT_TRUE(HomeFile::write(c.target, old));
        }
        const QStringList before = besides(c.target);
        {
            HomeFile::FullDiskScope full(c.fullDisk);
            EXPECT_FALSE(HomeFile::write(c.target, next));
        }
        if (c.oldFile) {
            EXPECT_EQ(contentsOf(c.target), old);
        }
        EXPECT_EQ(besides(c.target), before) << "nothing half-written is left";
    }
    EXPECT_EQ(HomeFile::fullDiskForTesting(), HomeFile::FullDisk::No);
    EXPECT_TRUE(HomeFile::write(path(), next)) << "the seam ends with its scope";
}

// A file system of its own, really full (mounted where the machine allows; elsewhere the
// full-disk seam stands in): the write fails, the old file keeps every byte, and once there
// is room again the write goes through.
TEST_F(HomeFileTest, AFullFileSystemKeepsTheOldFile) {
    const QString folder = home() + "/small";
    const QString file = folder + "/state.dat";
    const QByteArray old("the old contents");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(HomeFile::write(file, old));
    {
        FullFileSystem full(folder);
        EXPECT_FALSE(HomeFile::write(file, QByteArray(100, 'n')));
        EXPECT_EQ(HomeFile::read(file).bytes, old);
        EXPECT_FALSE(QFileInfo::exists(file + ".new"));
    }
    EXPECT_EQ(HomeFile::read(file).bytes, old);
    EXPECT_TRUE(HomeFile::write(file, QByteArray(100, 'n')));
    EXPECT_EQ(HomeFile::read(file).bytes, QByteArray(100, 'n'));
}

// Whatever stands at a file's new name once its folder was tidied is none of ours: the write
// makes its new file new and never writes through a link there (one leading out of the home,
// to a file or to nowhere), so what the link leads to stays as it was and the record is a file.
TEST_F(HomeFileTest, AWriteMakesItsNewFileNewWhateverStandsAtItsName) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString theirs = outside.path() + "/theirs.txt";
    const QString nowhere = outside.path() + "/made-by-no-one.txt";
    const struct { const char* name; std::function<void(const QString&)> lay; } cases[] = {
        {"a link to a file outside the home", [&](const QString& p) { ASSERT_TRUE(QFile::link(theirs, p)); }},
        {"a link to nowhere outside the home", [&](const QString& p) { ASSERT_TRUE(QFile::link(nowhere, p)); }},
        {"a file of another's", [](const QString& p) { put(p, QByteArray(5000, 'x')); }},
        {"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p + "/inside")); }},
    };
    ASSERT_TRUE(HomeFile::write(path(), "first")); // the folder is tidied
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(theirs, "not ours");
        c.lay(path() + ".new");
        EXPECT_TRUE(HomeFile::write(path(), "next"));
        EXPECT_EQ(contentsOf(theirs), "not ours");
        EXPECT_FALSE(QFileInfo::exists(nowhere));
        const QFileInfo record(path());
        EXPECT_TRUE(record.isFile() && !record.isSymLink()) << record.symLinkTarget().toStdString();
        EXPECT_EQ(HomeFile::read(path()).bytes, "next");
        EXPECT_FALSE(HomeFile::occupied(path() + ".new"));
    }
}

// Clearing a link removes the link: the folder it leads to keeps all it holds. A folder of the
// home's own goes with all it holds.
TEST_F(HomeFileTest, ClearingALinkToAFolderLeavesTheFolderItLeadsTo) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    put(outside.path() + "/theirs.txt", "not ours");
    const QString link = home() + "/linked";
    ASSERT_TRUE(QFile::link(outside.path(), link));
    EXPECT_TRUE(HomeFile::clear(link));
    EXPECT_FALSE(HomeFile::occupied(link));
    EXPECT_EQ(contentsOf(outside.path() + "/theirs.txt"), "not ours");

    const QString folder = home() + "/own";
    ASSERT_TRUE(QDir().mkpath(folder + "/deeper"));
    put(folder + "/deeper/file", "ours");
    EXPECT_TRUE(HomeFile::clear(folder));
    EXPECT_FALSE(HomeFile::occupied(folder));
}
