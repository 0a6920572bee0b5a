// Runs a fuzz target's entry point over files (corpus folders are read file by file), as
// the fuzzer would, with the normal compiler: the test suite replays every seed corpus.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {
int replay(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = f.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    int failures = 0, files = 0;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo given(QString::fromLocal8Bit(argv[i]));
        QStringList paths;
        if (given.isDir()) {
            for (const QFileInfo& f : QDir(given.filePath()).entryInfoList(QDir::Files, QDir::Name)) paths << f.filePath();
            if (paths.isEmpty()) {
                std::fprintf(stderr, "no files in %s\n", argv[i]);
                ++failures;
            }
        } else {
            paths << given.filePath();
        }
        for (const QString& p : paths) {
            failures += replay(p);
            ++files;
        }
    }
    std::printf("replayed %d files\n", files);
    return failures == 0 && files > 0 ? 0 : 1;
}
