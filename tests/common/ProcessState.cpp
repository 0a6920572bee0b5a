/*
 * Captures the process-wide settings a test can change into one value. It compares or restores
 * against that value by taking a fresh snapshot with now(). The clock is kept and compared by
 * address, so restore() reinstalls the very object that was current, which must still be alive
 * then. restore() touches only what differs, and the text helpers turn each field into the words
 * changedSince() prints.
 */
#include "ProcessState.h"
#include <QDir>
#include "AlertView.h"
#include "Animation.h"
#include "Clock.h"
#include "Paths.h"
#include "ProgressHUD.h"
#include "Screen.h"
#include "Toast.h"

namespace {

QString sizeText(const QSizeF& s) { return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()); }

QString fullDiskText(pf::HomeFile::FullDisk f) {
    switch (f) {
    case pf::HomeFile::FullDisk::No: return QStringLiteral("no");
    case pf::HomeFile::FullDisk::Refused: return QStringLiteral("refused");
    case pf::HomeFile::FullDisk::Dropped: return QStringLiteral("dropped");
    }
    // A value outside the listed ones prints as an empty string.
    return {};
}

QString killText(pf::HomeFile::Kill k) {
    switch (k) {
    case pf::HomeFile::Kill::No: return QStringLiteral("no");
    case pf::HomeFile::Kill::AtFlush: return QStringLiteral("at the flush");
    case pf::HomeFile::Kill::BeforeRename: return QStringLiteral("before the rename");
    }
    return {};
}

QString yesNo(bool b) { return b ? QStringLiteral("on") : QStringLiteral("off"); }

} // namespace

ProcessState ProcessState::now() {
    ProcessState s;
    s.screen_ = pf::Screen::size();
    // Only the address is kept, so two clocks showing the same time still differ.
    s.clock_ = &pf::Clock::current();
    s.animations_ = pf::Animation::isEnabled();
    s.animationsRunning_ = pf::Animation::runningCount();
    s.fullDisk_ = pf::HomeFile::fullDiskForTesting();
    s.killed_ = pf::HomeFile::killedForTesting();
    s.home_ = pf::Paths::homeSetting();
    s.resources_ = pf::Paths::resourceDirectory();
    s.workingFolder_ = QDir::currentPath();
    // Only the count of alerts is kept, not which ones.
    s.alerts_ = int(pf::AlertView::visibleAlerts().size());
    s.hud_ = pf::ProgressHUD::isVisible();
    s.toast_ = pf::Toast::current();
    return s;
}

void ProcessState::restore() const {
    const ProcessState at = now();
    // What is still moving ends first, on the clock it was started on.
    if (at.animationsRunning_ != animationsRunning_) pf::Animation::finishAll();
    // Overlays are closed before the screen size and the clock are put back.
    if (at.alerts_ != alerts_) pf::AlertView::dismissAll();
    if (at.hud_ != hud_) pf::ProgressHUD::reset();
    if (at.toast_ != toast_) pf::Toast::reset();
    if (at.screen_ != screen_) pf::Screen::setSize(screen_);
    // install takes a non-const pointer, while the clock is stored as const.
    if (at.clock_ != clock_) pf::Clock::install(const_cast<pf::Clock*>(clock_));
    if (at.animations_ != animations_) pf::Animation::setEnabled(animations_);
    if (at.fullDisk_ != fullDisk_) pf::HomeFile::setFullDiskForTesting(fullDisk_);
    if (at.killed_ != killed_) pf::HomeFile::setKilledForTesting(killed_);
    if (at.home_ != home_) pf::Paths::setHome(home_);
    if (at.resources_ != resources_) pf::Paths::setResourceDirectory(resources_);
    // QDir::setCurrent changes the working folder of the whole process.
    if (at.workingFolder_ != workingFolder_) QDir::setCurrent(workingFolder_);
}

QStringList ProcessState::changedSince() const {
    const ProcessState at = now();
    QStringList out;
    // Adds a line only when the two texts differ. For example, 1 alert now and 0 before gives
    // "alerts shown: 1, was 0".
    const auto note = [&out](const char* what, const QString& now, const QString& was) {
        if (now != was) out << QStringLiteral("%1: %2, was %3").arg(QLatin1String(what), now, was);
    };
    note("the screen size", sizeText(at.screen_), sizeText(screen_));
    // A clock has no text, so a change of clock is reported without values.
    if (at.clock_ != clock_) out << QStringLiteral("the clock: another one is installed");
    note("animations", yesNo(at.animations_), yesNo(animations_));
    note("animations running", QString::number(at.animationsRunning_), QString::number(animationsRunning_));
    note("the home files' full disk", fullDiskText(at.fullDisk_), fullDiskText(fullDisk_));
    note("the home files' kill", killText(at.killed_), killText(killed_));
    note("the home (the user defaults' folder)", at.home_, home_);
    note("the resource folder", at.resources_, resources_);
    note("the working folder", at.workingFolder_, workingFolder_);
    note("alerts shown", QString::number(at.alerts_), QString::number(alerts_));
    note("the progress HUD", yesNo(at.hud_), yesNo(hud_));
    note("the toast", at.toast_, toast_);
    return out;
}
