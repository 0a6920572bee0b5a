#pragma once
#include <QSizeF>
#include <QString>
#include <QStringList>
#include "HomeFile.h"

namespace pf { class Clock; }

// What one test can change for every test after it in the same program: the screen size, the
// clock, animations (on, or still running), the home files' full-disk and kill seams, the home
// the user defaults live in, the resource folder, the working folder, and an overlay (alert,
// progress HUD, toast) left shown. A fixture takes it as it found it and puts it back; the leftover
// check fails a test after which it differs.
class ProcessState {
public:
    static ProcessState now();
    // Puts back whatever differs now.
    void restore() const;
    // What differs now from this state, one line each ("the screen size: 320 x 480, was
    // 320 x 568"); empty when nothing does.
    QStringList changedSince() const;

private:
    QSizeF screen_;
    const pf::Clock* clock_ = nullptr;
    bool animations_ = true;
    int animationsRunning_ = 0;
    pf::HomeFile::FullDisk fullDisk_ = pf::HomeFile::FullDisk::No;
    pf::HomeFile::Kill killed_ = pf::HomeFile::Kill::No;
    QString home_;
    QString resources_;
    QString workingFolder_;
    int alerts_ = 0;
    bool hud_ = false;
    QString toast_;
};
