#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>
#include "Paths.h"

// Every test executable starts one Qt application on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", "Asia/Shanghai");
    QApplication app(argc, argv);
    const QString src = qEnvironmentVariable("QXPHONE_SOURCE_DIR", QStringLiteral(QXPHONE_SOURCE_DIR_DEFAULT));
    pf::Paths::setResourceDirectory(src + "/resources");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
