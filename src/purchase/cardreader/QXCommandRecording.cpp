/*
 * Runs one outside program for a recording. finishIfDone runs after each event and goes on only
 * once the program has ended and the recording time has passed, in either order. It then copies
 * the answer file over the recording after a clean exit and calls back once.
 */
#include "QXCommandRecording.h"
#include <QFile>
#include "Clock.h"
#include "QXAudioDevice.h"

QXCommandRecording::QXCommandRecording(QObject* owner, const QString& file, const QString& answerFile,
                                       std::function<void(bool)> done)
    : QObject(owner), file_(file), answerFile_(answerFile), done_(std::move(done)), timer_(new pf::Timer(this)) {
    timer_->setCallback([this] {
        timeUp_ = true;
        finishIfDone();
    });
    connect(&process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        setRunning(false);
        ended_ = true;
        // Success needs a normal exit with code 0; a crash or a non-zero code leaves the recording
        // failed.
        succeeded_ = status == QProcess::NormalExit && code == 0;
        finishIfDone();
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        // Only a failed start counts as an end here, and succeeded_ stays false.
        if (e != QProcess::FailedToStart) return;
        setRunning(false);
        ended_ = true;
        finishIfDone();
    });
}

QXCommandRecording::~QXCommandRecording() {
    setRunning(false);
    // Disconnecting first keeps the finished signal that the kill causes from reaching this
    // half-destroyed object.
    process_.disconnect(this);
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

bool QXCommandRecording::start(const QString& program, const QStringList& arguments, double seconds,
                               QString* error) {
    QStringList words = QProcess::splitCommand(program);
    if (words.isEmpty()) {
        if (error) *error = QStringLiteral("no program");
        return false;
    }
    const QString executable = words.takeFirst();
    setRunning(true);
    process_.start(executable, words + arguments);
    timer_->start(seconds);
    return true;
}

void QXCommandRecording::setRunning(bool running) {
    // counted_ keeps each recording in the count at most once, however it ends.
    if (running == counted_) return;
    counted_ = running;
    running_ += running ? 1 : -1;
}

void QXCommandRecording::finishIfDone() {
    if (!timeUp_ || !ended_ || !done_) return;
    bool ok = succeeded_;
    if (ok) {
        // QFile::copy does not overwrite an existing file, so the old recording is removed first.
        QFile::remove(file_);
        ok = QFile::copy(answerFile_, file_);
    }
    QXAudioDevice::finishOnce(done_, ok);
}
