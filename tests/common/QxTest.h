#pragma once
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include "Clock.h"
#include "ProcessState.h"

namespace sd { class ServiceDouble; }
#include "UiHelpers.h"

// Base fixture: every test gets its own temporary home (user defaults, caches,
// documents), a fresh strings table, the manual clock, animations off and the
// standard 320 x 568 screen; the process is put back as the test found it (ProcessState).
// The ui:: helpers (UiHelpers.h) find and touch views.
class QxTest : public ::testing::Test {
public:
    // Runs the program's tests (the QApplication made): the bundled resources, a temporary
    // home for tests without one of their own, and the leftover check after every test.
    static int runAllTests(int& argc, char** argv);
    // The source tree the tests read their files from: QXPHONE_SOURCE_DIR when set, else the
    // tree this executable was built from, so an executable runs from any folder.
    static QString sourceDir();
    // How long a wait goes on before it counts as a hang: far beyond what load can cause.
    static constexpr int kHangLimitMs = 60000;

protected:
    void SetUp() override;
    void TearDown() override;

    pf::ManualClock& clock() { return *clock_; }
    QString home() const { return home_->path(); }

    // Advances the manual clock (firing due timers in order), then runs the event loop.
    void advance(double seconds);
    // A double click on `view` with animations on, as a customer's finger comes: the second
    // click lands on whatever lies under the spot by then. True when the window refused that
    // second click (whatever the first one made appear or go still moves); the clock then runs
    // on until it has ended, and animations are off again.
    bool doubleClickWhileItMoves(QWidget* view);
    // Points the application at the double: its deployment strings become overrides.
    static void useDeploymentStrings(const sd::ServiceDouble& service);
    // Runs the event loop until nothing is left to do right now.
    static void runUntilIdle();
    // Runs the event loop (real time, for loopback I/O) until `done` or the limit passes. The
    // limit only guards against a hang: a loaded machine never reaches it.
    static bool waitUntil(const std::function<bool()>& done, int limitMs = kHangLimitMs);
    // Runs the application until it has done all it can before the test acts again: no
    // transfer in flight but those a double parks on purpose, no double half way through
    // an answer, no timer due now on the manual clock, and no loading overlay or turning
    // spinner unless a parked transfer or the clock could still lift it, all at once.
    // False when that never comes.
    static bool awaitApplication(int limitMs = kHangLimitMs);

private:
    ProcessState found_;
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<pf::ManualClock> clock_;
};
