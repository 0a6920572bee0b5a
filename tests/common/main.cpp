#include <QApplication>
#include <QByteArray>
#include <QNetworkAccessManager>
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
    const int status = RUN_ALL_TESTS();
    // Network managers go while the application can still finish their transfers' cleanup.
    qDeleteAll(app.findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
