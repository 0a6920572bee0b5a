/*
 * Watches whole-file writes of one file through the kill seam. At the first write that dies, it
 * keeps a copy of the folder made of hard links to its files. restore() ends the seam, clears the
 * folder and renames that copy back.
 */
#include "HomeAtKill.h"
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>
#include "HomeDamage.h"

HomeAtKill::HomeAtKill(const QString& folder, const QString& dying, pf::HomeFile::Kill at, int spared)
    : folder_(folder), taken_(folder + ".at-kill") {
    seam_.emplace(at, [this, dying, left = std::make_shared<int>(spared)](const QString& path) {
        // The count sits behind a shared pointer so the const lambda can count down. With spared
        // 1, the first write passes (1 > 0, left becomes 0) and the second dies (0 > 0 fails);
        // every later write of that file dies too.
        if (path != dying || (*left)-- > 0) return false;
        if (!killed_) take();
        return true;
    });
}

HomeAtKill::~HomeAtKill() {
    seam_.reset();
    HomeDamage::clear(taken_);
}

void HomeAtKill::take() {
    killed_ = true;
    existed_ = QFileInfo(folder_).isDir();
    HomeDamage::clear(taken_);
    if (existed_) EXPECT_TRUE(copyAsLinks(folder_, taken_)) << folder_.toStdString();
}

bool HomeAtKill::copyAsLinks(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    const QDir dir(from);
    const QDir::Filters everyEntry = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QFileInfo& entry : dir.entryInfoList(everyEntry)) {
        const QString there = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() && !entry.isSymLink()) {
            if (!copyAsLinks(entry.filePath(), there)) return false;
            continue;
        }
        // A link is named as it is, never followed.
        if (::linkat(AT_FDCWD, QFile::encodeName(entry.filePath()).constData(), AT_FDCWD,
                     QFile::encodeName(there).constData(), 0) != 0)
            return false;
    }
    return true;
}

bool HomeAtKill::restore() {
    seam_.reset();
    if (!killed_) return false;
    HomeDamage::clear(folder_);
    // When the folder did not exist at the kill, clearing it is the whole restore.
    return !existed_ || QFile::rename(taken_, folder_);
}
