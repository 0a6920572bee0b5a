#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>
#include "QxTest.h"

// The browser engine draws only in a window with a display: without one every test here
// is skipped (exit status 77, which ctest counts as skipped).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::printf("skipped: no display\n");
        return 77;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return QxTest::runAllTests(argc, argv);
}
