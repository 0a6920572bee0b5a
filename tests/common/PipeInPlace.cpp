#include "PipeInPlace.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

PipeInPlace::PipeInPlace(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    EXPECT_EQ(::mkfifo(name.constData(), 0600), 0) << std::strerror(errno);
    handle_ = ::open(name.constData(), O_PATH | O_CLOEXEC);
    // Each reader in turn, however many open it.
    writer_ = std::thread([this, pipe = viaHandle()] {
        for (;;) {
            const int fd = ::open(pipe.constData(), O_WRONLY | O_CLOEXEC); // waits for a reader
            if (fd < 0) return;
            if (closing_) {
                ::close(fd);
                return;
            }
            opened_ = true;
            (void)!::write(fd, kText, sizeof kText - 1);
            ::close(fd);
        }
    });
}

PipeInPlace::~PipeInPlace() {
    closing_ = true;
    // A reader of its own lets a writer still waiting go.
    const int reader = ::open(viaHandle().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer_.join();
    if (reader >= 0) ::close(reader);
    if (handle_ >= 0) ::close(handle_);
}

QByteArray PipeInPlace::viaHandle() const { return "/proc/self/fd/" + QByteArray::number(handle_); }
