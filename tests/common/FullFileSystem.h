#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include "HomeFile.h"

// The file system under one folder of the home is full, for the life of this object: a small
// file system of its own is mounted over the folder (its files carried over) and filled, so
// the next byte written there is refused. Where the machine refuses the mount, the home files'
// full-disk seam stands in, of the kind given. When it goes, the files it then holds are
// carried back to the folder, as if room was made on the same disk.
class FullFileSystem {
public:
    explicit FullFileSystem(const QString& folder, pf::HomeFile::FullDisk otherwise = pf::HomeFile::FullDisk::Refused);
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return mounted_; }

private:
    using Files = QList<QPair<QString, QByteArray>>;
    static Files take(const QString& folder);
    static void put(const QString& folder, const Files& files);
    void fill() const;

    QString folder_;
    bool mounted_ = false;
};
