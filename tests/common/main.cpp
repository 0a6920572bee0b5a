#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>
#include "LeftoverCheck.h"
#include "Paths.h"
#include "QxTest.h"

// Every test executable starts one Qt application on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", "Asia/Shanghai");
    QApplication app(argc, argv);
    pf::Paths::setResourceDirectory(QxTest::sourceDir() + "/resources");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
    return RUN_ALL_TESTS();
}
