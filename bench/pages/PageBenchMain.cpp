#include <QApplication>
#include <benchmark/benchmark.h>
#include "Paths.h"

// One Qt application on the offscreen platform for every page benchmark.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", "Asia/Shanghai");
    QApplication app(argc, argv);
    pf::Paths::setResourceDirectory(QStringLiteral(QXPHONE_SOURCE_DIR_DEFAULT) + QStringLiteral("/resources"));
    // As the application: the SVG artwork rendered at build time.
    pf::Paths::setRenderedArtworkDirectory(QStringLiteral(QXPHONE_ARTWORK_DEFAULT));
    // The pages' requests have no service to reach here: their failures are not output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
