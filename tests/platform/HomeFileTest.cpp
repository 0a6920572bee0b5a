// Files of the application's own in its home: written whole or not at all, read so that damage
// is never taken for "nothing stored".
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <sys/mount.h>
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

// A small file system of its own that is full, where the machine lets the test mount one.
class FullTmpfs {
public:
    explicit FullTmpfs(const QString& where) : where_(where) {
        QDir().mkpath(where);
        if (::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0, "size=64k") != 0) return;
        mounted_ = true;
    }
    ~FullTmpfs() {
        if (mounted_) ::umount2(QFile::encodeName(where_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Takes every free block, so that the next byte written anywhere on it is refused.
    void fill() const {
        QFile filler(where_ + "/filler");
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {}
        while (filler.write("x", 1) == 1) {}
    }

private:
    QString where_;
    bool mounted_ = false;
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

// An empty or unreadable file is damage: it goes aside whole, and the next write starts anew.
TEST_F(HomeFileTest, AnEmptyOrUnreadableFileIsDamageKeptAside) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> damage;
        QByteArray kept; // what the file kept aside holds, when it is a file
        bool keptIsFile;
    };
    const Case cases[] = {
        {"empty", [](const QString& p) { put(p, {}); }, {}, true},
        {"a folder in its place", [](const QString& p) { QDir().mkdir(p); }, {}, false},
        {"a link that leads nowhere readable", [](const QString& p) { QFile::link(p, p); }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage(path());
        const HomeFile::Contents read = HomeFile::read(path());
        EXPECT_EQ(read.state, HomeFile::State::Damaged);
        EXPECT_TRUE(read.bytes.isEmpty());
        ASSERT_FALSE(read.keptAs.isEmpty());
        EXPECT_TRUE(read.keptAs.startsWith(path() + ".damaged-")) << read.keptAs.toStdString();
        const QFileInfo kept(read.keptAs);
        EXPECT_TRUE(kept.exists() || kept.isSymLink());
        if (c.keptIsFile) {
            EXPECT_EQ(contentsOf(read.keptAs), c.kept);
        }
        EXPECT_FALSE(QFileInfo(path()).exists() || QFileInfo(path()).isSymLink()) << "moved, not copied";
        EXPECT_TRUE(HomeFile::write(path(), "anew"));
        EXPECT_EQ(HomeFile::read(path()).bytes, "anew");
        HomeFile::remove(path());
    }
    EXPECT_EQ(besides(path()).size(), 3) << besides(path()).join(", ").toStdString();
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
    const QString mountPoint = home() + "/small";
    FullTmpfs disk(mountPoint);
    const QString file = mountPoint + "/state.dat";
    const QByteArray old("the old contents");
    ASSERT_TRUE(HomeFile::write(file, old));
    std::unique_ptr<HomeFile::FullDiskScope> seam;
    if (disk.mounted()) disk.fill();
    else seam = std::make_unique<HomeFile::FullDiskScope>(HomeFile::FullDisk::Refused);
    EXPECT_FALSE(HomeFile::write(file, QByteArray(100, 'n')));
    EXPECT_EQ(HomeFile::read(file).bytes, old);
    EXPECT_FALSE(QFileInfo::exists(file + ".new"));
    seam.reset();
    QFile::remove(mountPoint + "/filler");
    EXPECT_TRUE(HomeFile::write(file, QByteArray(100, 'n')));
    EXPECT_EQ(HomeFile::read(file).bytes, QByteArray(100, 'n'));
}
