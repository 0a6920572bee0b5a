#pragma once
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <functional>

namespace pf { class Timer; }

// One recording by an outside program: ends when the program has ended and the
// recording time has passed; then the program's output file becomes the recording.
// Deleting it stops the program and drops the callback.
class QXCommandRecording : public QObject {
    Q_OBJECT
public:
    QXCommandRecording(QObject* owner, const QString& file, const QString& answerFile,
                       std::function<void(bool)> done);
    ~QXCommandRecording() override;
    // False (and `error`) when the program cannot be started.
    bool start(const QString& program, const QStringList& arguments, double seconds, QString* error);

    // Reader programs of the process still running (work in flight for a scripted run).
    static int running() { return running_; }

private:
    void finishIfDone();
    void setRunning(bool running);

    static inline int running_ = 0;
    bool counted_ = false;

    QString file_, answerFile_;
    std::function<void(bool)> done_;
    QProcess process_;
    pf::Timer* timer_;
    bool timeUp_ = false, ended_ = false, succeeded_ = false;
};
