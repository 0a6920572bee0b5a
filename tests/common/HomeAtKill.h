#pragma once
#include <QString>
#include <optional>
#include "HomeFile.h"

// A folder of the home as a kill leaves it. While this lives, the whole-file write of one file
// dies at one point (pf::HomeFile's kill seam), and the first to die takes what the folder then
// holds; the process goes on as if nothing happened. restore() puts the folder back as the kill
// left it, for the next start to find. The folder holds files written whole only (never changed
// where they stand), so that a second name for each keeps it as it was.
class HomeAtKill {
public:
    // `spared`: how many writes of that file go through before one dies.
    HomeAtKill(const QString& folder, const QString& dying, pf::HomeFile::Kill at, int spared = 0);
    ~HomeAtKill();
    HomeAtKill(const HomeAtKill&) = delete;
    HomeAtKill& operator=(const HomeAtKill&) = delete;

    // Ends the kills and puts the folder back as the first kill left it; false when none came.
    bool restore();

private:
    void take();
    static bool copyAsLinks(const QString& from, const QString& to);

    QString folder_;
    QString taken_; // the folder as the kill left it
    bool killed_ = false;
    bool existed_ = false;
    std::optional<pf::HomeFile::KilledScope> seam_;
};
