#pragma once
#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

// A named pipe laid at a path, and a writer waiting for whoever opens it to read. Opening a
// bare pipe waits for a writer, for ever: this one never makes a test wait. Each read that
// opens it gets kText and an end at once, so a guard that is missing fails its test instead
// of hanging it; and opened() tells whether anyone did. The writer follows the pipe wherever
// it is moved or kept aside, and goes with this object.
class PipeInPlace {
public:
    static constexpr char kText[] = "opened";

    explicit PipeInPlace(const QString& path);
    ~PipeInPlace();
    PipeInPlace(const PipeInPlace&) = delete;
    PipeInPlace& operator=(const PipeInPlace&) = delete;

    // Someone opened it to read (before this object began to go).
    bool opened() const { return opened_; }

private:
    QByteArray viaHandle() const;

    int handle_ = -1; // the pipe itself, under whatever name it now has
    std::atomic<bool> opened_{false};
    std::atomic<bool> closing_{false};
    std::thread writer_;
};
