#include "ScriptDriver.h"
#include "ViewGallery.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <functional>
#include "AlertView.h"
#include "ApplicationWait.h"
#include "Animation.h"
#include "Clock.h"
#include "Toast.h"
#include "Touch.h"
#include "TouchGate.h"
#include "View.h"
#include "ViewController.h"
#include "ViewFrame.h"
#include "Window.h"

namespace pf {

namespace {

// A '#' at the start or after a blank begins a comment; inside a word it is text
// (typed passwords may hold one).
QString withoutComment(const QString& line) {
    for (int i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1].isSpace())) return line.left(i);
    return line;
}

// Splits off the first word of `rest`; `rest` keeps what follows, without leading blanks.
QString takeWord(QString& rest) {
    rest = rest.trimmed();
    int end = 0;
    while (end < rest.size() && !rest[end].isSpace()) ++end;
    const QString word = rest.left(end);
    rest = rest.mid(end).trimmed();
    return word;
}

bool fail(QString* why, const QString& what) {
    if (why) *why = what;
    return false;
}

bool parseNumber(const QString& text, double* out) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool parseSeconds(const QString& text, double* out, QString* why) {
    if (!parseNumber(text, out) || *out < 0)
        return fail(why, QStringLiteral("'%1' is not a number of seconds").arg(text));
    return true;
}

bool noMoreArguments(const QString& rest, QString* why) {
    return rest.isEmpty() || fail(why, QStringLiteral("unexpected '%1'").arg(rest));
}

void runUntilIdle() { ApplicationWait::runUntilIdle(); }

QString absolute(const QString& file) { return QDir::current().absoluteFilePath(file); }

bool makeFolderFor(const QString& path, QString* why) {
    const QString dir = QFileInfo(path).absolutePath();
    return QDir().mkpath(dir) || fail(why, QStringLiteral("cannot create the folder %1").arg(dir));
}

// A file the script names, a new name or a regular file, is written whole or not at all: into
// a new file beside it that replaces it only once every byte is in. What stands there and is no
// regular file (a pipe another program reads, a terminal, a device) is written into as it
// stands: replaced, it would be gone for its reader, and a device would become a file.
// Unbuffered, so that each write answers for itself: QSaveFile drops the error of its last
// flush, and on a full disk would rename a cut file over.
bool writeFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* why) {
    const QFileInfo standing(path);
    bool written = false;
    if (standing.exists() && !standing.isFile() && !standing.isDir()) {
        QFile out(path);
        written = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && write(out);
        out.close();
        written = written && out.error() == QFileDevice::NoError;
    } else {
        QSaveFile out(path);
        written = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && write(out) && out.commit();
    }
    return written || fail(why, "cannot write " + path);
}

QJsonArray alertsJson() {
    QJsonArray alerts;
    for (const AlertView* a : AlertView::visibleAlerts())
        alerts.append(QJsonObject{{"title", a->title()},
                                  {"message", a->message()},
                                  {"buttons", QJsonArray::fromStringList(a->buttons())}});
    return alerts;
}

// An alert as a script's author sees it: by its title, else its message, else (a sheet of
// buttons alone) its buttons.
QString named(const AlertView& alert) {
    if (!alert.title().isEmpty()) return QStringLiteral("the alert '%1'").arg(alert.title());
    if (!alert.message().isEmpty()) return QStringLiteral("the alert saying '%1'").arg(alert.message());
    return QStringLiteral("the sheet with buttons %1").arg(alert.buttons().join(QStringLiteral(", ")));
}

const QHash<QString, SwipeGestureRecognizer::Direction>& directions() {
    static const QHash<QString, SwipeGestureRecognizer::Direction> d{
        {"left", SwipeGestureRecognizer::Left},
        {"right", SwipeGestureRecognizer::Right},
        {"up", SwipeGestureRecognizer::Up},
        {"down", SwipeGestureRecognizer::Down}};
    return d;
}

} // namespace

ScriptDriver::ScriptDriver(ManualClock& clock) : clock_(clock) {}

int ScriptDriver::runFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("%1: cannot read the script").arg(path);
        if (echo_) std::fprintf(stderr, "%s\n", qPrintable(error_));
        return 1;
    }
    return run(QString::fromUtf8(file.readAll()), path);
}

int ScriptDriver::run(const QString& script, const QString& sourceName) {
    error_.clear();
    quit_ = false;
    const QStringList lines = script.split('\n');
    for (int i = 0; i < lines.size() && !quit_; ++i) {
        QString why;
        if (!execute(lines[i], &why)) {
            error_ = QStringLiteral("%1:%2: %3").arg(sourceName).arg(i + 1).arg(why);
            if (echo_) std::fprintf(stderr, "%s\n", qPrintable(error_));
            return 1;
        }
        runUntilIdle();
    }
    return 0;
}

bool ScriptDriver::execute(const QString& line, QString* why) {
    QString rest = withoutComment(line);
    const QString command = takeWord(rest);
    if (command.isEmpty()) return true;

    if (command == "wait" && rest.trimmed() == QLatin1String("toast")) return waitForToast(why);
    if (command == "wait" || command == "advance") {
        double seconds = 0;
        return parseSeconds(takeWord(rest), &seconds, why) && noMoreArguments(rest, why) &&
               moveClock(seconds, command == "wait", why);
    }
    if (command == "quit") {
        if (!noMoreArguments(rest, why)) return false;
        quit_ = true;
        return true;
    }
    if (command == "animations") {
        const QString word = takeWord(rest);
        if (word != QLatin1String("on") && word != QLatin1String("off"))
            return fail(why, QStringLiteral("animations needs on or off, not '%1'").arg(word));
        if (!noMoreArguments(rest, why)) return false;
        Animation::setEnabled(word == QLatin1String("on"));
        return true;
    }
    if (command == "press") {
        const QString word = takeWord(rest);
        bool ok = false;
        const int index = word.toInt(&ok);
        if (!ok || index < 0) return fail(why, QStringLiteral("'%1' is not a button index").arg(word));
        if (!noMoreArguments(rest, why)) return false;
        // The gate first: right after a press the closed alert may still be fading out.
        if (!windowTakesTouches(why)) return false;
        AlertView* alert = AlertView::topmost();
        if (!alert) return fail(why, QStringLiteral("no alert is shown"));
        if (index >= alert->buttons().size())
            return fail(why, QStringLiteral("%1 has no button %2").arg(named(*alert)).arg(index));
        alert->press(index);
        return true;
    }
    if (command == "gallery") {
        const QString name = takeWord(rest);
        if (name.isEmpty()) return fail(why, QStringLiteral("gallery needs an entry name"));
        if (!noMoreArguments(rest, why)) return false;
        Window* win = window(why);
        return win && ViewGallery::open(name, win, why);
    }
    if (command == "dump" || command == "shot") {
        if (rest.isEmpty()) return fail(why, command + " needs a file name");
        Window* win = window(why);
        if (!win) return false;
        const QString path = absolute(rest);
        if (!makeFolderFor(path, why)) return false;
        if (command == "shot") {
            const QImage picture = win->snapshot();
            return writeFile(path, [&](QIODevice& out) { return picture.save(&out, "PNG"); }, why);
        }
        const QByteArray tree = QJsonDocument(dump(win)).toJson(QJsonDocument::Indented);
        return writeFile(path, [&](QIODevice& out) { return out.write(tree) == tree.size(); }, why);
    }

    static const QStringList viewCommands{"tap", "type", "scroll", "swipe", "hold"};
    if (!viewCommands.contains(command)) return fail(why, QStringLiteral("unknown command '%1'").arg(command));
    const QString name = takeWord(rest);
    if (name.isEmpty()) return fail(why, command + " needs a view (tag or object name)");
    QWidget* target = view(name, why);
    if (!target || !windowTakesTouches(why)) return false;
    QString touchError;
    bool touched = false;
    if (command == "tap") {
        if (!noMoreArguments(rest, why)) return false;
        touched = Touch::tap(target, &touchError);
    } else if (command == "type") {
        if (rest.isEmpty()) return fail(why, "type needs a text after the view");
        touched = Touch::type(target, rest, &touchError);
    } else if (command == "scroll") {
        double x = 0, y = 0;
        const QString xs = takeWord(rest), ys = takeWord(rest);
        if (!parseNumber(xs, &x) || !parseNumber(ys, &y))
            return fail(why, QStringLiteral("scroll needs an offset X Y, not '%1 %2'").arg(xs, ys).trimmed());
        if (!noMoreArguments(rest, why)) return false;
        touched = Touch::scroll(target, QPointF(x, y), &touchError);
    } else if (command == "swipe") {
        const QString word = takeWord(rest);
        if (!directions().contains(word))
            return fail(why, QStringLiteral("swipe needs left, right, up or down, not '%1'").arg(word));
        if (!noMoreArguments(rest, why)) return false;
        touched = Touch::swipe(target, directions().value(word), &touchError);
    } else { // hold
        double seconds = 0;
        if (!parseSeconds(takeWord(rest), &seconds, why) || !noMoreArguments(rest, why)) return false;
        QString waitError;
        touched = Touch::hold(
            target, seconds, [&](double s) { wait(s, &waitError); }, &touchError);
        if (!waitError.isEmpty()) return fail(why, waitError);
    }
    return touched || fail(why, QStringLiteral("cannot %1 %2: %3").arg(command, name, touchError));
}

bool ScriptDriver::settle(QString* why) { return ApplicationWait::run(ApplicationWait::Transfers::End, busyLimitMs_, why, busy_); }

bool ScriptDriver::wait(double seconds, QString* why) { return moveClock(seconds, true, why); }

// The clock moves on, a tenth at a time, until no toast shows: a toast lasts what its page gave it.
bool ScriptDriver::waitForToast(QString* why) {
    constexpr int kMostTenths = 100;
    for (int tenths = 0; !Toast::current().isEmpty(); ++tenths) {
        if (tenths == kMostTenths) return fail(why, QStringLiteral("a toast still shows after 10 s: '%1'").arg(Toast::current()));
        if (!moveClock(0.1, true, why)) return false;
    }
    return true;
}

bool ScriptDriver::moveClock(double seconds, bool waitForRequests, QString* why) {
    // Timer by timer, so that what a timer starts (requests, further timers) happens
    // at its due time, before later timers fire. Without waiting, requests in flight
    // stay in flight and meet their own time-outs on this clock; but each has left for
    // its service first, and each answer that came has been handled, however slow the
    // machine: the clock never overtakes the network thread.
    const auto settle = [this, waitForRequests](QString* why) {
        if (waitForRequests) return this->settle(why);
        return ApplicationWait::run(ApplicationWait::Transfers::Leave, busyLimitMs_, why);
    };
    qint64 remainingMs = std::llround(seconds * 1000.0);
    int firedWithoutTimePassing = 0;
    if (!settle(why)) return false;
    for (;;) {
        const double next = clock_.secondsToNextTimer();
        const qint64 nextMs = next < 0 ? -1 : std::max<qint64>(0, std::llround(next * 1000.0));
        if (nextMs < 0 || nextMs > remainingMs) {
            clock_.advance(double(remainingMs) / 1000.0);
            return settle(why);
        }
        clock_.advance(double(nextMs) / 1000.0);
        remainingMs -= nextMs;
        firedWithoutTimePassing = nextMs == 0 ? firedWithoutTimePassing + 1 : 0;
        if (firedWithoutTimePassing > 10000) return fail(why, QStringLiteral("timers keep re-arming at zero delay"));
        if (!settle(why)) return false;
    }
}

Window* ScriptDriver::window(QString* why) const {
    Window* win = Window::keyWindow();
    if (!win) fail(why, QStringLiteral("the application has no window"));
    return win;
}

// A finger's touch while a page slides or an alert appears or goes would be lost: the line
// says so rather than go on as if it had landed.
bool ScriptDriver::windowTakesTouches(QString* why) const {
    Window* win = window(why);
    if (!win) return false;
    const QString closed = TouchGate::whyClosed(win);
    return closed.isEmpty() ||
           fail(why, QStringLiteral("the window takes no touch while %1 (let it end with wait)").arg(closed));
}

QWidget* ScriptDriver::view(const QString& tagOrName, QString* why) const {
    Window* win = window(why);
    if (!win) return nullptr;
    QWidget* found = nullptr;
    if (ViewController* top = win->topViewController(); top && top->isViewLoaded())
        found = findShownView(top->view(), tagOrName);
    if (!found || !isShown(found)) {
        QWidget* inWindow = findShownView(win, tagOrName);
        if (inWindow && (!found || isShown(inWindow))) found = inWindow;
    }
    if (!found) fail(why, QStringLiteral("no view '%1' on the page or in the window").arg(tagOrName));
    return found;
}

QJsonObject ScriptDriver::dump(QWidget* window) {
    // The toast's label is internal, left out of the tree: its text is given on its own.
    return QJsonObject{{"alerts", alertsJson()}, {"toast", Toast::current()}, {"root", node(window, true)}};
}

QJsonObject ScriptDriver::node(const QWidget* view, bool isRoot) {
    const ViewController* page = ViewController::controllerOf(view);
    const QRectF f = isRoot ? QRectF(QPointF(0, 0), QSizeF(view->size())) : frame(view);
    QJsonObject o{{"class", QString::fromLatin1(page ? page->metaObject()->className()
                                                     : view->metaObject()->className())},
                  {"name", view->objectName()},
                  {"tag", tag(view)},
                  {"frame", QJsonArray{f.x(), f.y(), f.width(), f.height()}},
                  {"visible", isShown(view)}};
    if (const auto text = displayedText(view)) o.insert("text", *text);
    QJsonArray children;
    for (const QWidget* child : subviews(view)) children.append(node(child));
    o.insert("children", children);
    return o;
}

} // namespace pf
