#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <optional>
#include <sys/types.h>
#include <unistd.h>
#include "ProgramTest.h"

// The folder the screen tour (tools/screen-tour/run-tour) writes to: of what is there, a run
// removes only the tour's own pictures, also those of a run that was killed half way, and it
// refuses a folder holding other pictures, touching nothing.
namespace {

struct TourRun {
    int exitCode = -1;
    QString errors;
};

class ScreenTourTest : public ProgramTest {
protected:
    QString out = path("out");

    void write(const QString& file, const QByteArray& bytes = "x") const {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
        f.write(bytes);
    }

    // Starts run-tour on one script, into `out`, in a process group of its own (a kill of the
    // group reaches qxphone and the double the tour started as well).
    void startTour(QProcess& tour, const QString& script) {
        const QString file = path(QStringLiteral("script%1.script").arg(++scripts_));
        write(file, script.toUtf8());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BUILD_DIR", BUILD_FOLDER);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Its temporary folders in the test's own, where a killed run leaves them.
        QDir().mkpath(path("tmp"));
        env.insert("TMPDIR", path("tmp"));
        tour.setProcessEnvironment(env);
        tour.setChildProcessModifier([] { ::setpgid(0, 0); });
        tour.start(sourceDir() + "/tools/screen-tour/run-tour", {path("strings.txt"), out, file});
        ASSERT_TRUE(tour.waitForStarted(kHangLimitMs));
    }
    TourRun runTour(const QString& script) {
        QProcess tour;
        startTour(tour, script);
        if (HasFatalFailure()) return {};
        EXPECT_TRUE(tour.waitForFinished(120000)) << "run-tour did not end";
        return {tour.exitStatus() == QProcess::NormalExit ? tour.exitCode() : -1,
                QString::fromUtf8(tour.readAllStandardError())};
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
