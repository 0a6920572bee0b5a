#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>
#include "HomeDamage.h"
#include "ProgramTest.h"

// The folder the screen tour (tools/screen-tour/run-tour) writes to: of what is there, a run
// removes only the tour's own pictures, also those of a run that was killed half way, and it
// refuses a folder holding other pictures, or anything but a regular file where its list or a
// picture goes, touching nothing.
namespace {

struct TourRun {
    int exitCode = -1;
    QString errors;
};

class ScreenTourTest : public ProgramTest {
protected:
    QString out = path("out"); // as given to the scripts, from `here`
    QString here = path("");   // the scripts' working directory
    QString strings = path("strings.txt"); // as given to run-tour, the double's
    std::optional<QString> tmpDir; // TMPDIR of the scripts, when not their own (run-tour) or the test's
    QString buildDir = BUILD_FOLDER; // BUILD_DIR of run-tour

    void write(const QString& file, const QByteArray& bytes = "x") const {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
        f.write(bytes);
    }

    // Starts run-tour on one script, into `out`, in a process group of its own (a kill of the
    // group reaches qxphone and the double the tour started as well); given `scripts`, on those
    // instead; given `under`, under those words (another user, a mount of its own).
    void startTour(QProcess& tour, const QString& script, const QStringList& scripts = {},
                   const QStringList& under = {}) {
        QStringList args{strings, out};
        if (scripts.isEmpty()) {
            args << path(QStringLiteral("script%1.script").arg(++scripts_));
            write(args.last(), script.toUtf8());
        }
        args << scripts;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BUILD_DIR", buildDir);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Its temporary folders in the test's own, where a killed run leaves them.
        QDir().mkpath(path("tmp"));
        env.insert("TMPDIR", tmpDir.value_or(path("tmp")));
        tour.setProcessEnvironment(env);
        tour.setChildProcessModifier([] { ::setpgid(0, 0); });
        tour.setWorkingDirectory(here);
        start(tour, under, sourceDir() + "/tools/screen-tour/run-tour", args);
        ASSERT_TRUE(tour.waitForStarted(kHangLimitMs));
    }
    static void start(QProcess& process, const QStringList& under, const QString& program, const QStringList& args) {
        if (under.isEmpty()) process.start(program, args);
        else process.start(under.first(), under.mid(1) + QStringList{program} + args);
    }
    // Runs the tour to its end; past `limitMs` the whole run is killed and the test fails.
    // Meanwhile whatever is written into a pipe the test planted is read away.
    TourRun runTour(const QString& script, int limitMs = 120000, const QStringList& scripts = {},
                    const QStringList& under = {}) {
        QProcess tour;
        startTour(tour, script, scripts, under);
        if (HasFatalFailure()) return {};
        return finish(tour, limitMs);
    }
    // scripts/run on `out` and `more`, headless unless told, with a build folder no build can be
    // made in (a file stands there): what it says before the build is all it can do, and a
    // build begun would end it with status 1 at once.
    TourRun runBeforeTheBuild(const QStringList& more = {}, const QStringList& under = {}, bool display = false) {
        return runWithNoBuild(under, sourceDir() + "/scripts/run", QStringList{out} + more, display);
    }
    // `program` with `args` in `here`, under `under`, where no build can be made, as
    // runBeforeTheBuild runs scripts/run.
    TourRun runWithNoBuild(const QStringList& under, const QString& program, const QStringList& args, bool display) {
        write(path("no-build"), "kept\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BUILD_DIR", path("no-build"));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        if (tmpDir) env.insert("TMPDIR", *tmpDir);
        // Never opened: what is said comes before the window.
        if (display) env.insert("DISPLAY", ":404");
        QProcess run;
        run.setProcessEnvironment(env);
        run.setChildProcessModifier([] { ::setpgid(0, 0); });
        run.setWorkingDirectory(here);
        start(run, under, program, args);
        if (!run.waitForStarted(kHangLimitMs)) {
            ADD_FAILURE() << program.toStdString() << " did not start";
            return {};
        }
        return finish(run, 20000);
    }
    TourRun finish(QProcess& tour, int limitMs) {
        QElapsedTimer waited;
        waited.start();
        while (!tour.waitForFinished(20)) {
            drainPipes();
            if (waited.elapsed() > limitMs) {
                ::kill(-pid_t(tour.processId()), SIGKILL);
                tour.waitForFinished(kHangLimitMs);
                ADD_FAILURE() << tour.program().toStdString() << " did not end within " << limitMs << " ms";
                return {};
            }
        }
        return {tour.exitStatus() == QProcess::NormalExit ? tour.exitCode() : -1,
                QString::fromUtf8(tour.readAllStandardError())};
    }

    // A named pipe at `file`, its reading end held open by the test: a writer that opens it
    // goes on at once and what it writes is read away, so a run that opened it ends instead
    // of hanging. A reader meets its end at once (no writer).
    void plantPipe(const QString& file) {
        makePipe(file);
        openPipe(file);
    }
    // A named pipe at `file` that nobody reads yet: a writer that opens it waits there until
    // openPipe opens its reading end.
    static void makePipe(const QString& file) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0) << std::strerror(errno);
    }
    void openPipe(const QString& file) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        pipes_.push_back(fd);
    }
    // Whether a refusal is all that was said: no tool's own bare error follows it.
    static bool onlyItsRefusal(const QString& errors) {
        static const QRegularExpression bare(QStringLiteral("^(?!run-tour: |run: )[\\w.-]+: "),
                                             QRegularExpression::MultilineOption);
        return !bare.match(errors).hasMatch();
    }
    // Where nothing can be written though root may write anywhere: the words that run a program
    // as another user, or with a read-only or a full file system mounted on `folder` in a mount
    // namespace of its own (gone with the program); none when the machine lets the test do neither.
    enum class Under { Itself, AnotherUser, ReadOnlyMount, FullMount };
    static std::optional<QStringList> wordsFor(Under under, const QString& folder) {
        QStringList words;
        switch (under) {
        case Under::Itself:
            return words;
        case Under::AnotherUser:
            words = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
            break;
        case Under::ReadOnlyMount:
            words = {"unshare", "--mount", "--map-root-user", "sh", "-c",
                     R"(mount -t tmpfs -o ro tmpfs "$0" && exec "$@")", folder};
            break;
        case Under::FullMount:
            // One page, filled: a folder is still made there (it takes no page), a file not.
            words = {"unshare", "--mount", "--map-root-user", "sh", "-c",
                     R"(mount -t tmpfs -o size=4k tmpfs "$0" && { cat /dev/zero >"$0/filler" 2>/dev/null; exec "$@"; })",
                     folder};
            break;
        }
        QProcess probe;
        start(probe, words, "true", {});
        const bool works = probe.waitForFinished(kHangLimitMs) && probe.exitStatus() == QProcess::NormalExit &&
                           probe.exitCode() == 0;
        return works ? std::optional<QStringList>(words) : std::nullopt;
    }

    void drainPipes() {
        char bytes[65536];
        for (const int fd : pipes_)
            while (::read(fd, bytes, sizeof bytes) > 0) {}
    }
    void TearDown() override {
        for (const int fd : pipes_) ::close(fd);
        ProgramTest::TearDown();
    }

    // What stands at each path under `folder` (links never followed, nothing opened but
    // regular files): its kind, a link's target, a file's size and bytes' digest.
    static QStringList placesUnder(const QString& folder) {
        QStringList places;
        QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            places << QDir(folder).relativeFilePath(file) + ": " + HomeDamage::placeOf(file);
        }
        places.sort();
        return places;
    }

    // Every file under `folder`, by its path there, in name order.
    static QStringList filesUnder(const QString& folder) {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }
    QStringList listed() const {
        QFile f(out + "/.screen-tour-pictures");
        if (!f.open(QIODevice::ReadOnly)) return {"(no list)"};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    int scripts_ = 0;
    std::vector<int> pipes_;
};

// The pictures the tour's own scripts take, as their shot lines name them.
QStringList tourPictureNames() {
    static const QRegularExpression shot(QStringLiteral("^\\s*shot\\s+(\\S+\\.png)\\s*$"),
                                         QRegularExpression::MultilineOption);
    QStringList names;
    const QDir tours(QxTest::sourceDir() + "/tools/screen-tour/tours");
    for (const QString& name : tours.entryList({"*.script"}, QDir::Files, QDir::Name)) {
        QFile f(tours.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        for (auto m = shot.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) names << m.next().captured(1);
    }
    return names;
}

} // namespace

// The start's version check is never answered, so the script holds at its wait with its first
// picture taken: the run is killed there, the whole of it at once. Its pictures were listed
// before they were written, and the next run into the folder takes them away, leaving the rest.
TEST_F(ScreenTourTest, ARunKilledHalfWayLeavesItsPicturesListedForTheNextRunToRemove) {
    write(out + "/notes.txt");
    QProcess killed;
    startTour(killed, "# double-fault: GET /appv2/services/rest/contentmanage/version silent\n"
                      "shot killed-01.png\n"
                      "wait 0\n"
                      "shot killed-02.png\n");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] {
        return QFile::exists(out + "/killed-01.png") || killed.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(killed.state(), QProcess::Running) << killed.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(-pid_t(killed.processId()), SIGKILL), 0);
    ASSERT_TRUE(killed.waitForFinished(kHangLimitMs));
    EXPECT_EQ(killed.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(listed(), (QStringList{"killed-01.png", "killed-02.png"}));

    const TourRun again = runTour("shot again.png\n");
    ASSERT_EQ(again.exitCode, 0) << again.errors.toStdString();
    EXPECT_EQ(filesUnder(out), (QStringList{".screen-tour-pictures", "again.png", "notes.txt"}));
    EXPECT_EQ(listed(), QStringList{"again.png"});
}

// A picture the disk has no room for fails its line, and with it the tour (status 1, the line
// named), rather than being counted among the pictures taken; the script goes no further.
TEST_F(ScreenTourTest, APictureThereIsNoRoomForFailsTheTour) {
    ASSERT_TRUE(QDir().mkpath(out + "/full"));
    const std::optional<QStringList> under = wordsFor(Under::FullMount, out + "/full");
    if (!under) GTEST_SKIP() << "this machine lets the test mount no file system of its own";
    const TourRun run = runTour("shot kept.png\nshot full/cut.png\nshot after.png\n", 120000, {}, *under);
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    static const QRegularExpression failed(QStringLiteral("\\.script:2: cannot write \\S*/full/cut\\.png\n"));
    EXPECT_TRUE(failed.match(run.errors).hasMatch()) << run.errors.toStdString();
    EXPECT_EQ(filesUnder(out), (QStringList{".screen-tour-pictures", "kept.png"}));
}

// A step of the run that fails once the scripts have begun (here the temporary homes taken away
// meanwhile, as a cleaner of temporary folders would) ends the tour as a failed script does: the
// scripts that failed, each with its line and what went wrong, the one it was running among
// them, and the pictures taken, with status 1. The second script's picture goes into a pipe that
// holds it there until its home is gone.
TEST_F(ScreenTourTest, AStepThatFailsAfterAScriptFailedStillNamesTheFailuresAndThePictures) {
    const QString failing = path("a.script"), held = path("b.script"), pipe = path("held.png");
    write(failing, "shot a.png\ntap noSuchView\n");
    write(held, ("shot " + pipe + "\n").toUtf8());
    makePipe(pipe);
    ASSERT_FALSE(HasFatalFailure());
    QProcess tour;
    startTour(tour, {}, {failing, held});
    ASSERT_FALSE(HasFatalFailure());
    // The tour's temporary folder is the one holding `listed` (what the earlier list named); once
    // the second script's home is made there, the first script's failure is counted.
    QString said, homes;
    ASSERT_TRUE(waitUntil(
        [&] {
            said += QString::fromUtf8(tour.readAllStandardError());
            for (const QFileInfo& d : QDir(path("tmp")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (QFile::exists(d.filePath() + "/listed") &&
                    QDir(d.filePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() == 2)
                    homes = d.filePath();
            return !homes.isEmpty() || tour.state() == QProcess::NotRunning;
        },
        120000));
    ASSERT_FALSE(homes.isEmpty()) << said.toStdString();
    ASSERT_TRUE(QDir().rename(homes, path("tmp/aside")));
    write(homes, "a temporary folder cleaner's\n");
    openPipe(pipe);
    ASSERT_FALSE(HasFatalFailure());
    const TourRun run = finish(tour, 120000);
    const QString errors = said + run.errors;
    EXPECT_EQ(run.exitCode, 1) << errors.toStdString();
    const QString ending = "run-tour: stopped at line \\d+ \\(status \\d+\\): a step of the run failed\\.\n"
                           "The screen tour failed in 2 of 2 scripts:\n"
                           "  " + QRegularExpression::escape(QFileInfo(failing).canonicalFilePath()) + ":2: \\S.*\n"
                           "  " + QRegularExpression::escape(QFileInfo(held).canonicalFilePath()) + ": a step of its run failed \\(line \\d+ of run-tour\\)\n"
                           "Pictures taken: 1, in " + QRegularExpression::escape(QFileInfo(out).canonicalFilePath()) + "\n$";
    EXPECT_TRUE(QRegularExpression(ending).match(errors).hasMatch()) << errors.toStdString();
}

// A temporary folder that cannot be made ends scripts/run before the build, and run-tour before
// anything is made, in their own words naming where and why, with status 1.
TEST_F(ScreenTourTest, ATemporaryFolderThatCannotBeMadeIsSaidBeforeAnythingIsDone) {
    struct Case {
        const char* what;
        QString program;
        QStringList args;
        QString tmp; // TMPDIR, under the case's folder
        QString why;
        bool display = false;
    };
    const Case cases[] = {
        {"scripts/run, TMPDIR missing", "scripts/run", {"out"}, "missing", "No such file or directory"},
        {"scripts/run with a display, TMPDIR a file", "scripts/run", {}, "file", "Not a directory", true},
        {"run-tour, TMPDIR missing", "tools/screen-tour/run-tour", {strings, "out", "a.script"}, "missing",
         "No such file or directory"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        here = path(QStringLiteral("case%1").arg(++n));
        write(here + "/file");
        write(here + "/a.script", "shot run.png\n");
        tmpDir = here + "/" + c.tmp;
        const QStringList before = placesUnder(here);
        const TourRun run = runWithNoBuild({}, sourceDir() + "/" + c.program, c.args, c.display);
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        const QString said = QFileInfo(c.program).fileName() + ": its temporary folder cannot be made in " +
                             *tmpDir + " (" + c.why + "); nothing is ";
        EXPECT_TRUE(run.errors.startsWith(said)) << run.errors.toStdString();
        EXPECT_TRUE(onlyItsRefusal(run.errors)) << run.errors.toStdString();
        EXPECT_EQ(placesUnder(here), before);
    }
}

// The scripts run in the tour's folder: a relative TMPDIR or BUILD_DIR is taken from where the
// tour was started. Its homes go into that TMPDIR and are gone after the run; beside its list
// and its picture, the run leaves only the application's runtime folder in that TMPDIR (kept
// there for the next run, as it is in /tmp).
TEST_F(ScreenTourTest, ARelativeTmpdirOrBuildDirIsTakenFromWhereTheTourStarted) {
    struct Case {
        const char* what;
        bool relativeTmp;
        bool relativeBuild;
    };
    const Case cases[] = {
        {"a relative TMPDIR", true, false},
        {"a relative BUILD_DIR", false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        here = path(QStringLiteral("case%1").arg(++n));
        out = here + "/out";
        ASSERT_TRUE(QDir().mkpath(here + "/tmp"));
        tmpDir = c.relativeTmp ? "tmp" : here + "/tmp";
        buildDir = c.relativeBuild ? QDir(here).relativeFilePath(BUILD_FOLDER) : BUILD_FOLDER;
        const QStringList before = placesUnder(here);

        const TourRun run = runTour("shot run.png\n");
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(listed(), QStringList{"run.png"});
        QStringList after = placesUnder(here);
        after.removeIf([](const QString& p) { return p.startsWith("tmp/qxphone-runtime-"); });
        QStringList expected = before;
        expected << "out: a folder";
        for (const QString& file : QStringList{"out/.screen-tour-pictures", "out/run.png"})
            EXPECT_EQ(after.removeIf([&](const QString& p) { return p.startsWith(file + ": a file of"); }), 1)
                << file.toStdString();
        expected.sort();
        EXPECT_EQ(after, expected);
    }
}

// Each script runs on a fresh home of its own, also two of one file name from different
// folders: the first signs in, and the second still meets the guide of a first launch.
TEST_F(ScreenTourTest, ScriptsOfOneNameFromDifferentFoldersEachRunOnAFreshHome) {
    const QStringList scripts{path("a/same.script"), path("b/same.script")};
    for (const QString& script : scripts)
        write(script, "wait 3.6\n"
                      "scroll 8531 1400 0\n"
                      "wait 0.5\n"
                      "type tf_useraccount 13800138000\n"
                      "type tf_userpwd demo1234\n"
                      "tap btn_logon\n"
                      "wait 0.5\n"
                      "shot signed-in.png\n");
    const TourRun run = runTour({}, 120000, scripts);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

// A toast goes before the tour moves on: no picture shows the toast of the picture before it,
// left over on the next page. Checked on the scripts whose pictures show toasts, run from copies
// in which each shot is followed by a dump of what it showed.
TEST_F(ScreenTourTest, NoPictureShowsTheToastLeftFromThePictureBefore) {
    static const QRegularExpression shot(QStringLiteral("^([ \\t]*)shot[ \\t]+(\\S+)\\.png[ \\t]*$"),
                                         QRegularExpression::MultilineOption);
    QStringList scripts;
    QList<QStringList> pictures; // each script's, in the order taken
    for (const QString name : {"28-enterprise.script", "29-enterprise-charts.script"}) {
        QFile f(sourceDir() + "/tools/screen-tour/tours/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        QString text = QString::fromUtf8(f.readAll());
        QStringList taken;
        for (auto m = shot.globalMatch(text); m.hasNext();) taken << m.next().captured(2);
        pictures << taken;
        text.replace(shot, QStringLiteral("\\1shot \\2.png\n\\1dump \\2.json"));
        scripts << path("tours/" + name);
        write(scripts.last(), text.toUtf8());
    }
    ASSERT_FALSE(HasFatalFailure());

    const TourRun run = runTour({}, 120000, scripts);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    int withToast = 0;
    for (const QStringList& taken : pictures) {
        QString before;
        for (const QString& picture : taken) {
            QFile f(out + "/" + picture + ".json");
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << picture.toStdString();
            const QString toast = QJsonDocument::fromJson(f.readAll())["toast"].toString();
            EXPECT_TRUE(toast.isEmpty() || toast != before)
                << picture.toStdString() << " shows the toast of the picture before it: " << toast.toStdString();
            withToast += !toast.isEmpty();
            before = toast;
        }
    }
    EXPECT_GT(withToast, 0) << "the dumps show no toast at all: the check would see none left over";
}

// What a run does to the folder it is given, by what the folder holds: a folder of an earlier
// tour that kept no list, the same with a picture of someone else's, and a list a hand edited
// to name what is no picture of the folder.
TEST_F(ScreenTourTest, ItRemovesOnlyItsOwnPicturesOfTheFolderAndRefusesAFolderHoldingOthers) {
    const QStringList tour = tourPictureNames();
    ASSERT_GE(tour.size(), 2);
    const QString first = tour.first(), last = tour.last();
    struct Case {
        const char* what;
        QStringList before; // under the case's folder: out/ and beside it
        std::optional<QByteArray> list;
        int exitCode;
        QStringList after;
    };
    const Case cases[] = {
        {"an earlier tour's folder", {"out/" + first, "out/" + last, "out/notes.txt"}, {}, 0,
         {"out/.screen-tour-pictures", "out/notes.txt", "out/run.png"}},
        {"an earlier tour's folder with a picture of another", {"out/" + first, "out/mine.png"}, {}, 2,
         {"out/" + first, "out/mine.png"}},
        // Pictures as the tour's first versions named them, before they carried their
        // script's number, and as a script named them before it was numbered anew.
        {"the folder of an earlier version of the tour",
         {"out/01-start.png", "out/08-skins-green.png", "out/21-binding.png", "out/32-open-01-outcome-unknown.png",
          "out/notes.txt"},
         {}, 0, {"out/.screen-tour-pictures", "out/notes.txt", "out/run.png"}},
        {"a hand-edited list", {"out/notes.txt", "out/old.png", "out/sub/deep.png", "outside.png"},
         QByteArray("notes.txt\n../outside.png\nsub/deep.png\nold.png"), 0,
         {"out/.screen-tour-pictures", "out/notes.txt", "out/run.png", "out/sub/deep.png", "outside.png"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QStringLiteral("case%1").arg(++n));
        out = folder + "/out";
        for (const QString& file : c.before) write(folder + "/" + file);
        if (c.list) write(out + "/.screen-tour-pictures", *c.list);

        const TourRun run = runTour("shot run.png\n");
        ASSERT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        QStringList after = c.after;
        after.sort();
        EXPECT_EQ(filesUnder(folder), after);
        if (c.exitCode == 0) EXPECT_EQ(listed(), QStringList{"run.png"});
        else EXPECT_TRUE(run.errors.contains("did not take") && run.errors.contains("\n  mine.png\n") &&
                         !run.errors.contains(first))
            << run.errors.toStdString();
    }
}

// What a run does when something other than a regular file stands where the tour's list or one
// of its pictures goes, or a name beside them leads outside, or a picture's name holds a line
// break, or what is given as the folder is none, cannot be made, is one in which nothing can be
// written or is an option, or what is given after it is a second folder or a script that cannot
// be read: a refusal naming it, before anything is opened or written (for the folder and the
// arguments, by scripts/run before the build), or (a name the tour never uses, a folder that may
// be made) a run that leaves it alone, and a scripts/run that goes on to the build leaving
// nothing of its trials. Nothing outside the folder changes either way.
TEST_F(ScreenTourTest, ItRefusesWhatIsNoRegularFileWhereItsListOrAPictureGoes) {
    const QString picture = tourPictureNames().value(0);
    ASSERT_FALSE(picture.isEmpty());
    struct Case {
        const char* what;
        std::function<void(const QString& folder)> plant; // out/ is made
        int exitCode; // of run-tour; run-tour is not run when below 0
        QString named; // what the refusal names
        // scripts/run on the same, run first unless 0: 2, refused before the build; 1, gone on
        // to the build, which cannot be made here
        int runExitCode = 0;
        // as the folder instead of out/: from the case's folder unless absolute, empty or an option
        std::optional<QString> given = {};
        QStringList more = {}; // after the folder: to scripts/run, and to run-tour as its scripts
        QString runNamed = {}; // what scripts/run's refusal names, when not `named`
        Under under = Under::Itself;
        QString strings = {}; // given to run-tour instead of the double's, from the case's folder
        bool display = false; // scripts/run with a display
    };
    const auto instead = [](const QString& folder) { ASSERT_TRUE(QDir().rmdir(folder + "/out")); };
    const auto link = [](const QString& target, const QString& name) {
        ASSERT_TRUE(QFile::link(target, name)) << name.toStdString();
    };
    // Another user reaches the case's folder, and no further than its modes let it.
    const auto reachable = [&] { ASSERT_EQ(::chmod(QFile::encodeName(path("")).constData(), 0711), 0); };
    const QString list = ".screen-tour-pictures";
    const Case cases[] = {
        {"a link named as the list's temporary, leading outside",
         [&](const QString& f) {
             write(f + "/outside.txt", "kept\n");
             link("../outside.txt", f + "/out/" + list + ".new");
         },
         0, {}, 1},
        {"a folder in the list's place",
         [&](const QString& f) { write(f + "/out/" + list + "/left", "kept\n"); }, 2,
         list + " (a folder)"},
        // Its names, read through it, would make another's picture the tour's own.
        {"a link in the list's place, leading outside",
         [&](const QString& f) {
             write(f + "/names", "mine.png\n");
             write(f + "/out/mine.png");
             link("../names", f + "/out/" + list);
         },
         2, list + " (a link)"},
        {"a pipe in the list's place", [&](const QString& f) { plantPipe(f + "/out/" + list); },
         2, list + " (a pipe)"},
        {"a pipe named as the run's picture",
         [&](const QString& f) { plantPipe(f + "/out/run.png"); }, 2, "run.png (a pipe)"},
        {"a folder named as a picture of the tour",
         [&](const QString& f) { write(f + "/out/" + picture + "/left", "kept\n"); }, 2,
         picture + " (a folder)"},
        {"a link named as the run's picture, leading outside",
         [&](const QString& f) {
             write(f + "/outside.png", "kept\n");
             link("../outside.png", f + "/out/run.png");
         },
         2, "run.png (a link)"},
        // Read as far as its bound only: what it names is no picture of the tour's then.
        {"a list larger than any the tour writes",
         [&](const QString& f) {
             write(f + "/out/mine.png");
             write(f + "/out/" + list, "mine.png\n");
             ASSERT_TRUE(QFile::resize(f + "/out/" + list, qint64(1) << 40));
         },
         2, "  mine.png\n"},
        // Read a line at a time it would be two names, both the tour's by the list: the user's
        // file would go.
        {"a picture whose name holds a line break after a name the list gives",
         [&](const QString& f) {
             write(f + "/out/notes.txt", "kept\n");
             write(f + "/out/notes.txt\n" + picture);
             write(f + "/out/" + list, "notes.txt\n");
         },
         2, "$'notes.txt\\n" + picture + "' (a name holding a line break)"},
        {"a file given as the folder",
         [&](const QString& f) {
             instead(f);
             write(f + "/out", "kept\n");
         },
         2, "out (a file)", 2},
        {"a pipe given as the folder",
         [&](const QString& f) {
             instead(f);
             plantPipe(f + "/out");
         },
         2, "out (a pipe)", 2},
        {"a link to a device given as the folder",
         [&](const QString& f) {
             instead(f);
             link("/dev/null", f + "/out");
         },
         2, "out (a link to a device)", 2},
        // The folder is never made where the link leads.
        {"a link leading nowhere given as the folder",
         [&](const QString& f) {
             instead(f);
             link("nowhere/tour", f + "/out");
         },
         2, "out (a link leading nowhere)", 2},
        // Taken as a folder, an option reaches the tools it is handed to as one of theirs.
        {"an option given as the folder", [](const QString&) {}, 2, "unknown option --version", 2, "--version"},
        {"a short option given as the folder", [](const QString&) {}, 2, "unknown option -x", 2, "-x"},
        // Where mkdir fails, whoever may write there.
        {"a folder that cannot be made", [](const QString&) {}, 2,
         "/proc/x (a folder that cannot be made: No such file or directory)", 2, "/proc/x"},
        // The folders are made as the tour makes them, each with a trial folder made in the
        // last, and all removed again.
        {"a folder to be made in one to be made", [](const QString&) {}, 0, {}, 1, "out/new/deeper"},
        // Whoever runs it, and although it stands as a folder: the run would end after the
        // build, failing to make its list.
        // Named as such, never with the words of the tool that tried it.
        {"a folder in which nothing can be written (/proc)", [](const QString&) {}, 2,
         "/proc (a folder in which nothing can be written: its file system takes no new files)", 2, "/proc"},
        {"a folder in which nothing can be written (/sys)", [](const QString&) {}, 2,
         "/sys (a folder in which nothing can be written: ", 2, "/sys"},
        {"a folder of mode 555, for another user",
         [&](const QString& f) {
             reachable();
             ASSERT_EQ(::chmod(QFile::encodeName(f + "/out").constData(), 0555), 0);
         },
         2, "out (a folder in which nothing can be written: Permission denied)", 2, {}, {}, {}, Under::AnotherUser},
        {"a folder on a read-only mount", [](const QString&) {}, 2,
         "out (a folder in which nothing can be written: Read-only file system)", 2, {}, {}, {},
         Under::ReadOnlyMount},
        // A folder is made there: the tour would end half way, its list or a picture unwritten.
        {"a folder on a full file system", [](const QString&) {}, 2,
         "out (a folder in which nothing can be written: No space left on device)", 2, {}, {}, {},
         Under::FullMount},
        // Taken as none given, it would be the default folder to one script and refused by the
        // other.
        {"an empty name given as the folder", [](const QString&) {}, 2, "folder is given as an empty name", 2,
         QString()},
        // The window runs on out/home: a folder given would be ignored without a word.
        {"a folder given to scripts/run with a display", [](const QString&) {}, -1, {}, 2, {}, {},
         "with a display the window runs on out/home and takes no folder", Under::Itself, {}, true},
        // The way to the tour it shows cannot pass the empty name on: that is refused too.
        {"an empty name given to scripts/run with a display", [](const QString&) {}, -1, {}, 2, QString(), {},
         "with a display the window runs on out/home and takes no folder", Under::Itself, {}, true},
        // Where a file stands at the folder named, the way shown is refused naming that folder:
        // it reached it as named, quote, "$" and backquote as text.
        {"a folder holding a double quote given to scripts/run with a display",
         [&](const QString& f) { write(f + "/my \"x\" tour"); }, -1, {}, 2, "my \"x\" tour", {},
         "with a display the window runs on out/home and takes no folder", Under::Itself, {}, true},
        {"a folder holding \"$HOME\" given to scripts/run with a display",
         [&](const QString& f) { write(f + "/$HOME/t"); }, -1, {}, 2, "$HOME/t", {},
         "with a display the window runs on out/home and takes no folder", Under::Itself, {}, true},
        {"a folder holding backquotes given to scripts/run with a display",
         [&](const QString& f) { write(f + "/a`echo b`c"); }, -1, {}, 2, "a`echo b`c", {},
         "with a display the window runs on out/home and takes no folder", Under::Itself, {}, true},
        // An unquoted folder name with a blank: the tour would go into its first word.
        {"a second argument to scripts/run, a missing script to run-tour", [](const QString&) {}, 2,
         "extra (no such file)", 2, {}, {"extra"}, "extra is a second argument"},
        // Every word is the folder's: the way shown drops none of them.
        {"three unquoted words to scripts/run",
         [&](const QString& f) { write(f + "/out big tour"); }, -1, {}, 2, {}, {"big", "tour"},
         "big is a second argument"},
        // The way shown runs without the display, or it would be refused again for it.
        {"a second argument to scripts/run with a display", [](const QString&) {}, -1, {}, 2, {}, {"extra"},
         "extra is a second argument", Under::Itself, {}, true},
        {"a second argument holding a double quote, \"$HOME\" and backquotes to scripts/run",
         [&](const QString& f) { write(f + "/$HOME/t \"x\" a`echo b`c"); }, -1, {}, 2, "$HOME/t", {"\"x\" a`echo b`c"},
         "is a second argument"},
        {"a folder given as a script",
         [](const QString& f) { ASSERT_TRUE(QDir().mkpath(f + "/dir.script")); }, 2, "dir.script (a folder)", 0, {},
         {"dir.script"}},
        // Every script would fail on it, after the earlier tour's pictures were removed.
        {"a missing strings table", [](const QString&) {}, 2,
         "missing.txt cannot be used (no such file)", 0, {}, {}, {}, Under::Itself, "missing.txt"},
        {"a strings table another user cannot read",
         [&](const QString& f) {
             reachable();
             write(f + "/locked.txt", "kept\n");
             ASSERT_EQ(::chmod(QFile::encodeName(f + "/locked.txt").constData(), 0), 0);
         },
         2, "locked.txt cannot be used (it cannot be read: Permission denied)", 0, {}, {}, {}, Under::AnotherUser,
         "locked.txt"},
        {"a script another user cannot read",
         [&](const QString& f) {
             reachable();
             write(f + "/locked.script", "shot run.png\n");
             ASSERT_EQ(::chmod(QFile::encodeName(f + "/locked.script").constData(), 0), 0);
         },
         2, "locked.script (it cannot be read: Permission denied)", 0, {}, {"locked.script"}, {}, Under::AnotherUser},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QStringLiteral("case%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(folder + "/out"));
        const QString given = c.given.value_or(QString());
        out = !c.given ? folder + "/out"
              : given.isEmpty() || given.startsWith('-') || QDir::isAbsolutePath(given) ? given
                                                                                        : folder + "/" + given;
        strings = c.strings.isEmpty() ? path("strings.txt") : folder + "/" + c.strings;
        here = folder;
        const std::optional<QStringList> under = wordsFor(c.under, folder + "/out");
        if (!under) {
            std::cout << "[  SKIPPED ] " << c.what << ": this machine lets the test neither change user nor mount\n";
            continue;
        }
        c.plant(folder);
        ASSERT_FALSE(HasFatalFailure());
        const QStringList before = placesUnder(folder);
        if (c.runExitCode != 0) {
            const TourRun run = runBeforeTheBuild(c.more, *under, c.display);
            EXPECT_EQ(run.exitCode, c.runExitCode) << run.errors.toStdString();
            if (c.runExitCode == 2) {
                EXPECT_TRUE(run.errors.contains(c.runNamed.isEmpty() ? c.named : c.runNamed)) << run.errors.toStdString();
                EXPECT_TRUE(onlyItsRefusal(run.errors)) << run.errors.toStdString();
            }
            // Refusing a folder with a display or a second argument, it shows the way to the tour.
            const bool secondArgument = !c.more.isEmpty() && c.runExitCode == 2;
            if (c.display || secondArgument) {
                // Run as it stands (a display still set where there was one), it reaches the folder
                // named, as one: it goes on to the build, or where a file stands there is refused
                // naming it.
                static const QRegularExpression shown(
                    QStringLiteral("^  ((?:DISPLAY= WAYLAND_DISPLAY= )?\\S*scripts/run .+)$"),
                    QRegularExpression::MultilineOption);
                const QString way = shown.match(run.errors).captured(1);
                ASSERT_FALSE(way.isEmpty()) << run.errors.toStdString();
                const QString named = secondArgument ? out + ' ' + c.more.join(' ') : out;
                const TourRun taken = runWithNoBuild(*under, "bash", {"-c", way}, c.display);
                if (QFileInfo(named).isFile()) {
                    EXPECT_EQ(taken.exitCode, 2) << way.toStdString() << "\n" << taken.errors.toStdString();
                    EXPECT_TRUE(taken.errors.contains("the tour's folder " + named + " cannot be there"))
                        << way.toStdString() << "\n" << taken.errors.toStdString();
                } else {
                    EXPECT_EQ(taken.exitCode, 1) << way.toStdString() << "\n" << taken.errors.toStdString();
                    EXPECT_FALSE(taken.errors.contains("nothing is built")) << taken.errors.toStdString();
                }
            }
            EXPECT_EQ(placesUnder(folder), before);
        }
        if (c.exitCode < 0) continue;

        // A refusal comes before any picture is taken, in no time.
        const TourRun run = runTour("shot run.png\n", c.exitCode == 2 ? 20000 : 120000, c.more, *under);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        QStringList after = placesUnder(folder);
        if (c.exitCode == 0) {
            EXPECT_EQ(listed(), QStringList{"run.png"});
            // The two files the run made, regular files both, and the folders it made for them.
            const QString made = QDir(folder).relativeFilePath(out);
            for (const QString& file : {made + "/" + list, made + "/run.png"})
                EXPECT_EQ(after.removeIf([&](const QString& p) { return p.startsWith(file + ": a file of"); }), 1)
                    << file.toStdString();
            for (QString up = made; up != "."; up = QFileInfo(up).path())
                if (!before.contains(up + ": a folder")) {
                    EXPECT_TRUE(after.removeOne(up + ": a folder")) << up.toStdString();
                }
        } else {
            EXPECT_TRUE(run.errors.contains(c.named)) << run.errors.toStdString();
            EXPECT_TRUE(onlyItsRefusal(run.errors)) << run.errors.toStdString();
        }
        EXPECT_EQ(after, before);
    }
}
