#include "QXConsumptionPages.h"
#include "HistoryUseEleViewController.h"
#include "QXMeterView.h"
#include "QXPageHub.h"
#include "Screen.h"
#include "ViewGallery.h"

void QXConsumptionPages::registerPages(QXPageHub& hub) {
    hub.registerPage(QString::fromLatin1(HistoryUseEleViewController::kIdentifier),
                     [] { return new HistoryUseEleViewController; });
    addGalleryViews();
}

void QXConsumptionPages::addGalleryViews() {
    pf::ViewGallery::addView(QStringLiteral("two-dial-gauge"), [](QWidget* host) {
        auto* meter = new QXMeterView(QRectF(0, 0, pf::Screen::width(), pf::Screen::height()), 86.4, 240, QStringLiteral("01"),
                                      QStringLiteral("数据更新于2026年06月15日 10:00"), QStringLiteral("05月25日-06月15日"),
                                      QStringLiteral("blue"), host);
        meter->setObjectName(QStringLiteral("QXMeterView"));
        meter->startTurn();
        return meter;
    });
}
