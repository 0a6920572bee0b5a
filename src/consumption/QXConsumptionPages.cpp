#include "QXConsumptionPages.h"
#include "HistoryUseEleViewController.h"
#include "QXElecCol2View.h"
#include "QXMeterView.h"
#include "QXUserConsRela.h"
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
    pf::ViewGallery::addView(QStringLiteral("tariff-balance-panel"), [](QWidget* host) {
        auto* panel = new QXElecCol2View(QRectF(0, 64, 320, 420), host);
        QXUserConsRela cons;
        cons.setCONSNO(QStringLiteral("0101234567"));
        cons.setCONSNAME(QStringLiteral("王建国"));
        panel->setCurrentCons(cons);
        panel->setCurrentCons(std::nullopt);
        panel->gotoElecCursor(236);
        return panel;
    });
}
