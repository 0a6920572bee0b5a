/*
 * Gives the news-page base a fixed title and overrides its start address with the mobile site's
 * public-service address.
 */
#include "QXPublicServiceViewController.h"
#include "QXMobileSite.h"

QXPublicServiceViewController::QXPublicServiceViewController(QObject* parent) : QXElectricNewsViewController(parent) {
    setTitleString(QStringLiteral("公共服务"));
}

QUrl QXPublicServiceViewController::startAddress() const {
    return QUrl(QXMobileSite::address(QXMobileSite::kPublicService));
}
