/*
 * Makes device texts: a random UUID, a serial time text built from the clock, and the "en0"
 * hardware address.
 */
#include "WalVexTools.h"
#include <QDateTime>
#include <QNetworkInterface>
#include <QUuid>
#include "Clock.h"

QString WalVexTools::uuid() const {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().remove('-');
}

QString WalVexTools::simulateAndRenderScene() {
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    lastFrameStartTime = double(reference.msecsTo(pf::Clock::current().now())) / 1000.0;
    const QString text = QString::asprintf("%f", lastFrameStartTime);
    // Drops the character at index 9, e.g. "700000000.123456" becomes "700000000123456".
    return text.left(9) + text.mid(10);
}

QString WalVexTools::macaddress() {
    const QNetworkInterface en0 = QNetworkInterface::interfaceFromName(QStringLiteral("en0"));
    // A missing interface or an empty address both give an empty text.
    if (!en0.isValid() || en0.hardwareAddress().isEmpty()) return {};
    return en0.hardwareAddress().remove(':').toUpper();
}

