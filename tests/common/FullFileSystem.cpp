/*
 * Makes one folder full by mounting a 64 KiB tmpfs over it and filling it with a filler file. The
 * folder's plain files are carried into the mount, and on destruction they are carried back out
 * onto the disk beneath. When the mount is refused, the home files' full-disk seam is set instead,
 * and it is reset to No on destruction.
 */
#include "FullFileSystem.h"
#include <QDir>
#include <QFile>
#include <sys/mount.h>

namespace {
const char* kFiller = ".filler";
}

FullFileSystem::FullFileSystem(const QString& folder, pf::HomeFile::FullDisk otherwise) : folder_(folder) {
    QDir().mkpath(folder);
    // These are taken before the mount hides them and put back after: into the mount when it
    // succeeds, or back into the folder when it does not.
    const Files files = take(folder);
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
    put(folder, files);
    if (mounted_) fill();
    else pf::HomeFile::setFullDiskForTesting(otherwise);
}

FullFileSystem::~FullFileSystem() {
    if (!mounted_) {
        pf::HomeFile::setFullDiskForTesting(pf::HomeFile::FullDisk::No);
        return;
    }
    QFile::remove(QDir(folder_).filePath(QString::fromLatin1(kFiller)));
    const Files files = take(folder_);
    ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    take(folder_); // what stood under it is stale
    put(folder_, files);
}

// Every file of the folder (links and folders in it are left alone), removed from it.
FullFileSystem::Files FullFileSystem::take(const QString& folder) {
    Files files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        files.append({name, f.readAll()});
        f.close();
        f.remove();
    }
    return files;
}

void FullFileSystem::put(const QString& folder, const Files& files) {
    const QDir dir(folder);
    for (const auto& [name, bytes] : files) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
}

void FullFileSystem::fill() const {
    QFile filler(QDir(folder_).filePath(QString::fromLatin1(kFiller)));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {}
    // Once a whole block no longer fits, single bytes use up whatever room is left.
    while (filler.write("x", 1) == 1) {}
}
