#pragma once
#include <QJsonObject>
#include <QString>
#include <functional>

class QWidget;

namespace pf {

class ManualClock;
class Window;

// Drives the key window from a script, one command a line, on a manual clock:
//
//   wait SECONDS              let running requests end, then advance the clock by SECONDS,
//                             timer by timer in time order, letting the requests each
//                             timer starts end before the next one fires
//   wait toast                wait the same way until no toast shows (10 s on the clock at most)
//   advance SECONDS           advance the clock the same way without waiting for requests
//                             to end (a request that never answers meets its own
//                             time-out); each has been written to its connection and
//                             each answer that came handled before the clock moves
//   tap VIEW                  touch the view's centre
//   type VIEW TEXT            type the rest of the line into a text field or text view
//   scroll VIEW X Y           drag a scroll view to the content offset X, Y
//   swipe VIEW left|right|up|down
//   hold VIEW SECONDS         a long press of that many seconds on the clock
//   press INDEX               press button INDEX (0 = first) of the topmost alert
//   animations on|off         pages slide, alerts fade and views move on the clock as a
//                             customer sees them, or change at once (scripted runs start
//                             with them off)
//   gallery NAME              open the view gallery's entry NAME (see ViewGallery)
//   dump FILE                 write the alerts, the toast's text (empty when none) and the
//                             view tree as JSON
//   shot FILE                 save a PNG of the window
//   quit                      end the run (so does the end of the script)
//
// VIEW is a tag number or an object name, looked for in the top page's view first,
// then in the whole window; of several views so named the first one a user sees. A line whose first non-blank character is '#' is a
// comment, and so is the rest of a line from a '#' that follows a blank. Relative
// file names are taken from the working directory. A FILE of dump or shot is written whole or
// left as it was; one that stands as no regular file (a pipe, a terminal, a device) is written
// into, never replaced. Only `wait` waits for requests to
// end; the other commands but `advance` act at once on whatever the window shows (`wait 0` lets the
// running requests end without moving the clock).
//
// A line that cannot be carried out (unknown command, bad argument, missing view,
// a view a finger cannot reach, a window that takes no touch while a page slides or an
// alert appears or goes, a file that cannot be written) stops the run; the error names
// the script and the line.
class ScriptDriver {
public:
    explicit ScriptDriver(ManualClock& clock);

    // Tells whether more work is in flight besides the application's transfers, which
    // `wait` always sees out (see ApplicationWait).
    void setBusyProbe(std::function<bool()> probe) { busy_ = std::move(probe); }
    // How long (real time) `wait` lets requests run before it gives up.
    void setBusyLimit(double seconds) { busyLimitMs_ = qint64(seconds * 1000); }
    // Errors also go to stderr (on by default).
    void setEchoErrors(bool echo) { echo_ = echo; }

    // Runs a script file / script text; 0 when it ran to its end or to `quit`, 1 after an error.
    int runFile(const QString& path);
    int run(const QString& script, const QString& sourceName = QStringLiteral("script"));

    // The last error, "<source>:<line>: <what>"; empty after a clean run.
    QString error() const { return error_; }

    // Runs the application until it is done for now with no request in flight (see
    // ApplicationWait); false (with the reason in `why`) when that outlasts the limit.
    bool settle(QString* why = nullptr);

    // The dump's JSON: {"alerts": [...], "toast": TEXT, "root": NODE} for the window.
    static QJsonObject dump(QWidget* window);
    static QJsonObject node(const QWidget* view, bool isRoot = false);

private:
    bool execute(const QString& line, QString* why);
    bool wait(double seconds, QString* why);
    bool moveClock(double seconds, bool waitForRequests, QString* why);
    bool waitForToast(QString* why);
    QWidget* view(const QString& tagOrName, QString* why) const;
    bool windowTakesTouches(QString* why) const;
    Window* window(QString* why) const;

    ManualClock& clock_;
    std::function<bool()> busy_;
    qint64 busyLimitMs_ = 30000;
    bool echo_ = true;
    bool quit_ = false;
    QString error_;
};

} // namespace pf
