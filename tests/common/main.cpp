#include <QApplication>
#include <QByteArray>
#include <QNetworkAccessManager>
#include <gtest/gtest.h>
#include "QxTest.h"

// Every test executable starts one Qt application on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", "Asia/Shanghai");
    QApplication app(argc, argv);
    const int status = QxTest::runAllTests(argc, argv);
    // Network managers go while the application can still finish their transfers' cleanup.
    qDeleteAll(app.findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
